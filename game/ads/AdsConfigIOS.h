#pragma once
// The iOS ad identifiers and store identity. Only the loader reads it: the adapters use the
// Android record on every platform.

#include <string>

#include "game/ads/AdsConfigField.h"

namespace game {

struct AdsConfigIOS {
  std::string LowBanner = "default";
  std::string BannerID = "default";
  std::string CollapsibleBannerID = "default";
  std::string AppOpenID = "default";
  std::string InterstitialID = "default";
  std::string RewardedID = "default";
  std::string RewardedInterstitial = "default";
  std::string NativeBanner = "default";
  std::string LowNativeBanner = "default";
  std::string AdmobAppID = "default";
  std::string LevelPlayKey = "default";
  std::string AppName = "default";
  std::string PackageName = "default";
  std::string Version = "default";
  std::string BundleCode = "0";   // a text on this platform
  std::string APPID = "default";  // the store's application number
  std::string JsonLink;

  AdsConfigFields Fields();
};

}  // namespace game
