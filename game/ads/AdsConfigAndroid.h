#pragma once
// The Android ad identifiers and store identity. The adapters keep a pointer to the one record of
// the run, so a downloaded set reaches them without a restart. No signing password lives here:
// the build takes it from its own protected settings.

#include <cstdint>
#include <string>

#include "game/ads/AdsConfigField.h"

namespace game {

struct AdsConfigAndroid {
  std::string LowBanner = "default";
  std::string BannerID = "default";
  std::string CollapsibleBannerID = "default";
  std::string AppOpenID = "default";
  std::string LowAppOpenID = "default";
  std::string LowInterstitialID = "default";
  std::string InterstitialID = "default";
  std::string RewardedID = "default";
  std::string RewardedInterstitial = "default";
  std::string NativeBanner = "default";
  std::string LowNativeBanner = "default";
  std::string AdmobAppID = "default";
  std::string LevelPlayKey = "default";  // empty switches network B off
  std::string AppName = "default";
  std::string PackageName = "default";
  std::string Version = "default";
  int32_t BundleCode = 1;
  std::string KeystoreName = "default";
  std::string JsonLink;  // empty: no download

  // Every field by name, in declaration order.
  AdsConfigFields Fields();
};

}  // namespace game
