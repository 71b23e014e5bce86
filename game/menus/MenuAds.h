#pragma once
// The menus' only way to the ads facade. Without a facade in the scene (a panel tried on its own)
// every request is a no-op and nothing is ever ready.

#include <functional>

namespace game {

// An interstitial, as an overlay or the store closes.
void RequestInterstitial();
// A rewarded video whose reward action the facade runs once, only when the reward was earned.
void RequestRewarded(std::function<void()> reward);
bool RewardedReady();

}  // namespace game
