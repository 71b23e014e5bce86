/*
 * Builds the iOS counterpart of the Android name table, again with pointers into the record
 * itself, so it must not outlive that record.
 */
#include "game/ads/AdsConfigIOS.h"

namespace game {

AdsConfigFields AdsConfigIOS::Fields() {
  // Unlike Android's table, this has no LowAppOpenID, LowInterstitialID or KeystoreName, and it
  // adds APPID.
  return {{"LowBanner", &LowBanner},
          {"BannerID", &BannerID},
          {"CollapsibleBannerID", &CollapsibleBannerID},
          {"AppOpenID", &AppOpenID},
          {"InterstitialID", &InterstitialID},
          {"RewardedID", &RewardedID},
          {"RewardedInterstitial", &RewardedInterstitial},
          {"NativeBanner", &NativeBanner},
          {"LowNativeBanner", &LowNativeBanner},
          {"AdmobAppID", &AdmobAppID},
          {"LevelPlayKey", &LevelPlayKey},
          {"AppName", &AppName},
          {"PackageName", &PackageName},
          {"Version", &Version},
          {"BundleCode", &BundleCode},
          {"APPID", &APPID},
          {"JsonLink", &JsonLink}};
}

}  // namespace game
