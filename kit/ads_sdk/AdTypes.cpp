/*
 * Turns ad formats and script steps into fixed strings, and tells the rewarded formats from the
 * others.
 */
#include "kit/ads_sdk/AdTypes.h"

namespace kit::ads {

// The views point at string literals, so callers may keep them for as long as the program runs.
std::string_view FormatKey(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewardedInterstitial";
    case AdFormat::AppOpen: return "appOpen";
  }
  // Reached only by a value outside the enumerators, such as a bad cast from an integer.
  return "unknown";
}

std::string_view FormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
    case AdFormat::AppOpen: return "App open";
  }
  return "Unknown";
}

// AdCreative picks its wording by this: with 5 s left, a rewarded format shows "Reward in 5 s" and
// the others "Ad ends in 5 s".
bool IsRewardedFormat(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

std::string_view StepName(AdStep step) {
  switch (step) {
    case AdStep::Open: return "open";
    case AdStep::Impression: return "impression";
    case AdStep::Click: return "click";
    case AdStep::Paid: return "paid";
    case AdStep::Reward: return "reward";
    case AdStep::WaitCountdown: return "wait-countdown";
    case AdStep::Close: return "close";
    case AdStep::FailToShow: return "fail-to-show";
  }
  return "unknown";
}

}  // namespace kit::ads
