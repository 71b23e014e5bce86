/*
 * Turns window focus into a foreground or background state and queues one event for each change.
 */
#include "kit/ads_sdk/AppStateNotifier.h"

#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/MobileAdsSim.h"

namespace kit::ads {

std::string_view AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

void AppStateNotifier::OnFocus(bool hasFocus) {
  const AppState next = hasFocus ? AppState::Foreground : AppState::Background;
  if (next == state_) return;
  // The state changes at once but listeners hear of it later, so state() can be ahead of the last
  // event.
  state_ = next;
  mainThread_.Post(
      [weak = std::weak_ptr<AppStateNotifier*>(self_), next] {
        if (auto self = weak.lock()) (*self)->AppStateChanged.Invoke(next);
      },
      "ads app state");
}

void AppFocusRelay::OnApplicationFocus(bool hasFocus) {
  // Find rather than Get, so that a focus change does not install an ads system.
  if (AdsSimulator* sim = AdsSimulator::Find()) sim->networkA().appStateNotifier().OnFocus(hasFocus);
}

}  // namespace kit::ads
