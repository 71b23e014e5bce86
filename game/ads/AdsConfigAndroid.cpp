/*
 * Builds a table pairing each field's name with a pointer to it, so a value can be written by name
 * straight into the record.
 */
#include "game/ads/AdsConfigAndroid.h"

namespace game {

AdsConfigFields AdsConfigAndroid::Fields() {
  // The pointers refer to this very object: they dangle once it is destroyed, and a copy needs its
  // own table. BundleCode gives an int32_t pointer, the rest string pointers.
  return {{"LowBanner", &LowBanner},
          {"BannerID", &BannerID},
          {"CollapsibleBannerID", &CollapsibleBannerID},
          {"AppOpenID", &AppOpenID},
          {"LowAppOpenID", &LowAppOpenID},
          {"LowInterstitialID", &LowInterstitialID},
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
          {"KeystoreName", &KeystoreName},
          {"JsonLink", &JsonLink}};
}

}  // namespace game
