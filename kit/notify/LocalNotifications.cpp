/*
 * Holds scheduled notifications until they are due and sees each one through to a record of how it
 * was delivered. OnInput drives it: it first collects what the desktop worker has finished, then
 * hands over what has come due. With a desktop, a notification moves from pending_ to onTheirWay_
 * to delivered_; without one it is logged and goes straight to delivered_.
 */
#include "kit/notify/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kit/notify/DesktopNotifier.h"

namespace kit {

LocalNotifications::LocalNotifications(LocalNotificationsOptions options) : options_(std::move(options)) {}

LocalNotifications::~LocalNotifications() = default;

LocalNotifications& LocalNotifications::Install(engine::Engine& engine, LocalNotificationsOptions options) {
  // When the system is already there, the options passed in are ignored.
  if (auto* existing = engine.FindSystem<LocalNotifications>()) return *existing;
  return *engine.AddOwnedSystem(std::make_unique<LocalNotifications>(std::move(options)));
}

LocalNotifications* LocalNotifications::Find() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->FindSystem<LocalNotifications>() : nullptr;
}

void LocalNotifications::Initialize(bool cancelAllPending) {
  initialized_ = true;
  // Drops only what is pending; notifications already handed to the desktop still end up in
  // delivered_.
  if (cancelAllPending) CancelAll();
  // The desktop connection starts on its own thread, ahead of the first notification.
  if (options_.desktop && !desktop_) desktop_ = std::make_unique<DesktopNotifier>(options_.appName);
}

int LocalNotifications::Send(NotificationRequest request) {
  // Initialize creates the desktop connection, without which deliveries would go to the log.
  if (!initialized_) Initialize(false);
  if (request.id <= 0) {
    request.id = nextId_++;
  } else {
    // Cancelling first makes the new request replace a pending one with the same id. The counter
    // then moves past the given id: after 7 the next fresh id is 8, so the two do not clash.
    Cancel(request.id);
    nextId_ = std::max(nextId_, request.id + 1);
  }
  const double delay = std::max(0.0, request.delay.count());
  // Read before the request is moved away on the next step.
  const int id = request.id;
  pending_.push_back({std::move(request), engine::Time::unscaledTimeAsDouble() + delay});
  return id;
}

int LocalNotifications::SendAt(NotificationRequest request, std::chrono::system_clock::time_point when) {
  // The wall-clock time becomes a delay once, here, so a later change of the system clock does not
  // shift it. A past time gives a negative delay, which Send raises to 0.
  request.delay = std::chrono::duration<double>(when - std::chrono::system_clock::now());
  return Send(std::move(request));
}

bool LocalNotifications::Cancel(int id) {
  const auto before = pending_.size();
  std::erase_if(pending_, [id](const ScheduledNotification& n) { return n.request.id == id; });
  return pending_.size() != before;
}

void LocalNotifications::CancelAll() { pending_.clear(); }

std::vector<ScheduledNotification> LocalNotifications::Pending() const {
  std::vector<ScheduledNotification> out = pending_;
  // Stable, so notifications due at the same moment keep the order they were sent in.
  std::stable_sort(
      out.begin(), out.end(),
      [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.dueAt < b.dueAt; });
  return out;
}

void LocalNotifications::OnInput() {
  CollectDesktopOutcomes();
  if (pending_.empty()) return;
  // The small margin lets a notification due now fire this frame despite rounding.
  const double now = engine::Time::unscaledTimeAsDouble() + engine::kTimeEpsilon;
  std::vector<ScheduledNotification> due;
  // Splits off what is due and keeps the rest in sending order. At time 10, due times 12, 9 and 8
  // leave 12 pending, and 9 and 8 are then sorted to go out as 8, 9.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const ScheduledNotification& n) { return n.dueAt > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  std::stable_sort(
      due.begin(), due.end(),
      [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.dueAt < b.dueAt; });
  for (auto& n : due) Deliver(std::move(n));
}

void LocalNotifications::Deliver(ScheduledNotification n) {
  if (!desktop_) {
    ToLog(n);
    delivered_.push_back({std::move(n), false});
    return;
  }
  const auto& r = n.request;
  // A lone large icon takes the icon's place and the picture stays empty, so it is not shown
  // twice.
  desktop_->Show({r.id, r.title, r.text, r.smallIcon.empty() ? r.largeIcon : r.smallIcon,
                  r.smallIcon.empty() ? std::string() : r.largeIcon});
  // Moved only now, because r refers into n.
  onTheirWay_.push_back(std::move(n));
}

void LocalNotifications::CollectDesktopOutcomes() {
  if (!desktop_) return;
  for (auto& outcome : desktop_->TakeOutcomes()) {
    // An id can be on its way twice if it was sent again after handover. The worker reports in
    // order, so the first match is the older one.
    auto it = std::find_if(onTheirWay_.begin(), onTheirWay_.end(),
                           [&](const ScheduledNotification& n) { return n.request.id == outcome.id; });
    if (it == onTheirWay_.end()) continue;
    ScheduledNotification n = std::move(*it);
    onTheirWay_.erase(it);
    if (!outcome.shown) {
      // The warning appears once, but each notification that fails still gets its own log line.
      if (!desktopFailureLogged_)
        engine::Log::Warning("notifications: desktop notifications unavailable ({}); they go to the log",
                             outcome.error);
      desktopFailureLogged_ = true;
      ToLog(n);
    }
    delivered_.push_back({std::move(n), outcome.shown});
  }
}

void LocalNotifications::ToLog(const ScheduledNotification& n) {
  engine::Log::Info("notification {}: {} - {}", n.request.id, n.request.title, n.request.text);
}

}  // namespace kit
