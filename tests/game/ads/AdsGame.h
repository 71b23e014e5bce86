#pragma once
// The real game with the ad layer on filled, instant networks (the fixture's default is no fill),
// plus short ways to the ad objects and to what analytics received. The app-open format starts
// unfilled: an interactive app-open ad left on screen would hold up every other show.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/ads/AdsConfigLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleAdsManager.h"
#include "game/ads/LevelPlayAdsManager.h"
#include "game/ads/NativeAdsManager.h"
#include "game/inhouse/InHouseAdsController.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/BannerView.h"
#include "kit/ads_sdk/FullScreenAds.h"
#include "kit/ads_sdk/MediationSim.h"
#include "kit/ads_sdk/MobileAdsSim.h"
#include "tests/support/GameFixture.h"

namespace ads_test {

using kit::ads::AdFormat;
using testing_support::GameFixture;
using testing_support::GameFixtureOptions;

// Seconds of game time after which the start-up sequence has run through (it ends at 14 s).
inline constexpr double kStartUpDone = 15;

struct Fill {
  double a = 1;  // every format of network A except app-open
  double b = 1;
  double appOpen = 0;
  double bannerA = -1;  // < 0: as `a`
  double bannerB = -1;
};

inline GameFixtureOptions FilledOptions(Fill fill = {}) {
  GameFixtureOptions o;
  o.networkA = GameFixture::InstantNetworkA();
  o.networkB = GameFixture::InstantNetworkB();
  for (AdFormat f : kit::ads::kAllFormats) {
    o.networkA->format(f).fillRate = fill.a;
    o.networkB->format(f).fillRate = fill.b;
  }
  o.networkA->format(AdFormat::AppOpen).fillRate = fill.appOpen;
  if (fill.bannerA >= 0) o.networkA->format(AdFormat::Banner).fillRate = fill.bannerA;
  if (fill.bannerB >= 0) o.networkB->format(AdFormat::Banner).fillRate = fill.bannerB;
  return o;
}

// Changes one format's fill rate of a running network (its fill stream starts again from the seed).
inline void SetFill(kit::ads::SimulatedNetwork& network, AdFormat format, double rate) {
  kit::ads::NetworkSettings s = network.settings();
  s.format(format).fillRate = rate;
  network.Configure(s);
}

class AdsGame {
 public:
  explicit AdsGame(GameFixtureOptions options = FilledOptions()) : game(std::move(options)) {}

  GameFixture game;

  game::AdsManager& ads() { return *game::AdsManager::Instance(); }
  game::GoogleAdsManager& admob() { return *game::GoogleAdsManager::Instance(); }
  game::LevelPlayAdsManager& levelPlay() { return *game::LevelPlayAdsManager::Instance(); }
  game::NativeAdsManager& gates() { return *game::NativeAdsManager::Instance(); }
  game::InHouseAdsController& inHouse() { return *game::InHouseAdsController::Instance(); }
  game::AdsConfigLoader& loader() { return *game::AdsConfigLoader::Instance(); }
  kit::ads::MobileAdsSim& networkA() { return game.ads().networkA(); }
  kit::ads::MediationSim& networkB() { return game.ads().networkB(); }

  void PastStartUp() { game.h().StepGameSeconds(kStartUpDone); }
  void Step(int frames = 1) { game.h().Step(frames); }
  void Seconds(double s) { game.h().StepSeconds(s); }

  // Steps frames until `done` holds, for up to `seconds` of wall-clock time: web answers come
  // from threads that run on the machine's clock, not the virtual one.
  bool StepUntilAnswered(const std::function<bool()>& done, double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      game.h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::vector<kit::AnalyticsEvent> Events(std::string_view name) {
    std::vector<kit::AnalyticsEvent> out;
    for (auto& e : game.services().analytics().Events())
      if (e.name == name) out.push_back(e);
    return out;
  }
  int EventCount(std::string_view name) { return static_cast<int>(Events(name).size()); }
  bool Logged(std::string_view line) { return game.log().Has(line); }
};

}  // namespace ads_test
