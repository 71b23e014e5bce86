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
  state_ = next;
  dispatcher_->Post([this, next] { AppStateChanged.Raise(next); });
}

void AppFocusRelay::OnApplicationFocus(bool hasFocus) {
  if (AdsSimulator* sim = AdsSimulator::Find()) sim->networkA().appStateNotifier().OnFocus(hasFocus);
}

}  // namespace kit::ads
