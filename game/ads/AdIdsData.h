#pragma once
// One downloaded set of Android identifiers, plus the two remote switches it carries.

#include <string>

namespace game {

struct AdIdsData {
  std::string LowBanner;
  std::string BannerID;
  std::string CollapsibleBannerID;
  std::string AppOpenID;
  std::string LowAppOpenID;
  std::string LowInterstitialID;
  std::string InterstitialID;
  std::string RewardedID;
  std::string RewardedInterstitial;
  std::string NativeBanner;
  std::string LowNativeBanner;
  std::string AdmobAppID;
  std::string LevelPlayKey;
  std::string DisableAdsVersion;  // all ads off when it equals the running version
  std::string DisableCPAds;       // "0" turns cross-promotion off
};

}  // namespace game
