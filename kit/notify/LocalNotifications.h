#pragma once
// Local notifications for the desktop: the game schedules a notification with a delay (or for a
// wall-clock time) and this system delivers it when due, as a desktop notification through
// libnotify when a notification server answers, otherwise as a line in the game's log.
//
// Due times run on unscaled time, so a reminder fires while game speed is 0, and headless runs
// stay on the engine's virtual clock. Pending notifications live in this process only: on the
// desktop the game is still running while it is in the background, and a run that ends drops
// what it scheduled. Main thread only.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/BuildInfo.h"
#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace kit {

class DesktopNotifier;

struct NotificationRequest {
  int id = 0;  // 0 or less: a fresh id is given; an id still pending is replaced
  std::string title;
  std::string text;
  std::string smallIcon;  // icon names (or paths) as the desktop knows them; may be empty
  std::string largeIcon;
  std::string data;  // handed back untouched, never shown
  std::chrono::duration<double> delay{0};
};

struct ScheduledNotification {
  NotificationRequest request;  // with its id filled in
  double dueAt = 0;             // unscaled time, seconds
};

struct DeliveredNotification {
  ScheduledNotification notification;
  bool onDesktop = false;  // false: it went to the log
};

struct LocalNotificationsOptions {
  std::string appName = engine::build::kProductName;  // what the desktop shows as the sender
  // False: never try the desktop, always the log (quiet machines, deterministic tests).
  bool desktop = true;
};

class LocalNotifications : public engine::EngineSystem {
 public:
  explicit LocalNotifications(LocalNotificationsOptions options = {});
  ~LocalNotifications() override;

  // Adds the system to the engine, or returns the one already there.
  static LocalNotifications& Install(engine::Engine& engine, LocalNotificationsOptions options = {});
  static LocalNotifications* Find();

  // Ready for use; with `cancelAllPending`, what was scheduled and has not fired is dropped.
  void Initialize(bool cancelAllPending);
  // Returns the id. Sending before Initialize is allowed and initialises without cancelling.
  int Send(NotificationRequest request);
  // For a wall-clock time; one already past is due at once.
  int SendAt(NotificationRequest request, std::chrono::system_clock::time_point when);
  bool Cancel(int id);
  void CancelAll();

  bool initialized() const { return initialized_; }
  // Soonest first.
  std::vector<ScheduledNotification> Pending() const;
  const std::vector<DeliveredNotification>& Delivered() const { return delivered_; }

  // After platform input and the services, before UI.
  int Priority() const override { return -800; }
  void OnInput() override;

 private:
  void Deliver(ScheduledNotification n);
  void CollectDesktopOutcomes();
  void ToLog(const ScheduledNotification& n);

  LocalNotificationsOptions options_;
  bool initialized_ = false;
  int nextId_ = 1;
  std::vector<ScheduledNotification> pending_;
  std::vector<ScheduledNotification> onTheirWay_;  // handed to the desktop, outcome not yet known
  std::vector<DeliveredNotification> delivered_;
  bool desktopFailureLogged_ = false;
  std::unique_ptr<DesktopNotifier> desktop_;
};

}  // namespace kit
