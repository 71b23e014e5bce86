#pragma once
// Tells listeners when the game goes to the background or comes back, as mobile SDKs do. On
// desktop the window's focus is the app state: the engine sends OnApplicationFocus to behaviours,
// a small relay behaviour (kept across scene loads) passes it here, and a change of state is
// raised on the main thread at the next drain.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Signal.h"

namespace kit::ads {

enum class AppState { Foreground, Background };
std::string_view AppStateName(AppState state);  // "Foreground" / "Background"

class AppStateNotifier {
 public:
  explicit AppStateNotifier(engine::MainThreadQueue::Poster mainThread)
      : mainThread_(std::move(mainThread)) {}
  // Queued changes point back here: it stays where it was made.
  AppStateNotifier(const AppStateNotifier&) = delete;
  AppStateNotifier& operator=(const AppStateNotifier&) = delete;

  engine::Signal<AppState> AppStateChanged{"AppStateChanged"};

  AppState state() const { return state_; }
  // Main thread. Focus that does not change the state raises nothing.
  void OnFocus(bool hasFocus);

 private:
  engine::MainThreadQueue::Poster mainThread_;
  // Queued changes hold it weakly: a notifier gone before the drain raises nothing.
  std::shared_ptr<AppStateNotifier*> self_ = std::make_shared<AppStateNotifier*>(this);
  AppState state_ = AppState::Foreground;
};

// The behaviour that hears the window's focus for the notifier of the current ads system.
class AppFocusRelay : public engine::Behaviour {
 public:
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace kit::ads
