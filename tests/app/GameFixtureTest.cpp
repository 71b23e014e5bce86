/*
 * Checks the game fixture that other tests stand on: what a fresh start loads, what a restart
 * keeps, and how device presets, simulated ads and the set clock behave. Each test builds its own
 * GameFixture and advances it by explicit steps, so results depend on stepped frames and seconds,
 * not on how long the test takes to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Screen.h"
#include "engine/store/Prefs.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"
#include "kit/ads_sdk/FullScreenAds.h"
#include "kit/ads_sdk/MobileAdsSim.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;
using testing_support::GameFixtureOptions;

namespace {

TEST(GameFixture, StartsInSceneZeroWithTheRealContent) {
  // The link is static and could still hold a value from an earlier test in the same process;
  // clearing it proves that this start filled it.
  game::Constants::link_RateUs.clear();
  GameFixture game;
  game.h().Step();
  EXPECT_EQ(game.h().activeSceneIndex(), 0);
  EXPECT_EQ(game.h().activeSceneName(), "Startup");
  // An assertion rather than an expectation, because the next line dereferences the instance.
  ASSERT_NE(game::AudioManager::Instance(), nullptr);
  EXPECT_FALSE(game::AudioManager::Instance()->sounds.empty());
  EXPECT_NE(game.h().Find("Services"), nullptr);
  EXPECT_NE(game::Constants::link_RateUs.find("details?id="), std::string::npos);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0) << game.log().Dump();
}

// Leaves three traces before restarting: a stored string, a loose object and a different active
// scene. Just the stored string may survive.
TEST(GameFixture, RestartKeepsTheStoreAndStartsEverythingElseAfresh) {
  GameFixture game;
  game.h().Step();
  EXPECT_EQ(engine::Prefs::GetInt("Session"), 1);
  engine::Prefs::SetString("LastRewarded", "12/24/2026");
  engine::GameObject::Create("LeftBehind");
  game.h().LoadScene("MainMenu");
  const auto folder = game.dataFolder();

  game.Restart();
  game.h().Step();
  EXPECT_EQ(game.dataFolder(), folder);
  EXPECT_EQ(game.h().activeSceneIndex(), 0);
  // Searching inactive objects too means a leftover that was merely switched off would also fail
  // the test.
  EXPECT_EQ(game.h().FindIncludingInactive("LeftBehind"), nullptr);
  EXPECT_EQ(engine::Prefs::GetString("LastRewarded"), "12/24/2026");
  EXPECT_EQ(engine::Prefs::GetInt("Session"), 2);  // a second run of the game
}

struct PresetCase {
  testing_support::DevicePreset device;
  float dpi;
};

TEST(GameFixture, DevicePresetsSetTheScreenTheGameReads) {
  const PresetCase cases[] = {
      {testing_support::kDesktop, 96.0f},
      {testing_support::kPhone6, 438.6f},
      {testing_support::kTablet8, 283.0f},
      {testing_support::kTablet7, 376.0f},
  };
  GameFixture game;
  // One fixture is restarted for each device, so the presets are also shown to replace one
  // another.
  for (const PresetCase& c : cases) {
    game.Restart(c.device);
    game.h().Step();
    // The start-up scene renders at three quarters of the screen (ResolutionScaler).
    EXPECT_EQ(engine::Screen::width(), c.device.width * 3 / 4) << c.device.name;
    EXPECT_EQ(engine::Screen::height(), c.device.height * 3 / 4) << c.device.name;
    // The resolution keeps the full device size while width and height shrink: a 1280 by 720
    // device would read 960 by 540 above and 1280 by 720 here.
    EXPECT_EQ(engine::Screen::currentResolution(), (engine::Resolution{c.device.width, c.device.height}));
    EXPECT_NEAR(engine::Screen::dpi(), c.dpi, 0.1f) << c.device.name;
  }
}

class FixtureAds : public ::testing::Test {
 protected:
  // Keeps "answered" apart from "answered with an ad", so a no-fill can be told from a load still
  // waiting.
  struct Outcome {
    bool done = false;
    bool loaded = false;
  };
  std::shared_ptr<Outcome> Load() {
    // Shared with the callback, which may run after Load() has returned; the caller watches the
    // same object while stepping frames.
    auto outcome = std::make_shared<Outcome>();
    kit::ads::InterstitialAd::Load(
        "unit-1", {},
        [outcome](std::shared_ptr<kit::ads::InterstitialAd> ad, std::optional<kit::ads::AdError>) {
          outcome->done = true;
          outcome->loaded = ad != nullptr;
        });
    return outcome;
  }
};

TEST_F(FixtureAds, LoadsAnswerOnTheNextFrameByDefaultWithNoFill) {
  {
    GameFixture game;
    game.h().Step();
    auto first = Load();
    game.h().Step(2);
    EXPECT_TRUE(first->done);
    EXPECT_FALSE(first->loaded);
  }
  GameFixtureOptions options;
  options.networkA = GameFixture::InstantNetworkA();
  GameFixture filled(options);
  filled.h().Step();
  auto second = Load();
  filled.h().Step(2);
  EXPECT_TRUE(second->done);
  EXPECT_TRUE(second->loaded);
}

// Checks on both sides of each delay: 1.9 s is too early for a 2 s latency and 2.1 s is enough.
TEST_F(FixtureAds, ConfiguredLatencyAndQueuedScriptsApply) {
  GameFixtureOptions options;
  options.networkA = GameFixture::InstantNetworkA();
  options.networkA->latencySeconds = 2.0;
  GameFixture game(options);
  game.h().Step();
  auto slow = Load();
  game.h().StepSeconds(1.9);
  EXPECT_FALSE(slow->done);
  game.h().StepSeconds(0.2);
  EXPECT_TRUE(slow->loaded);

  kit::ads::Script noFill;
  noFill.latency = 0.5;
  noFill.loadError = kit::ads::AdError{kit::ads::AdErrorCode::NoFill, "no fill"};
  // The script overrides the network's 2 s latency for the next interstitial: still waiting at 0.4
  // s, answered without an ad by 0.6 s.
  game.ads().networkA().ScriptNext(kit::ads::AdFormat::Interstitial, noFill);
  auto scripted = Load();
  game.h().StepSeconds(0.4);
  EXPECT_FALSE(scripted->done);
  game.h().StepSeconds(0.2);
  EXPECT_TRUE(scripted->done);
  EXPECT_FALSE(scripted->loaded);
}

TEST(GameFixture, SetClockRunsWithRealTimeAcrossRestartsAndDatesTheServices) {
  using namespace std::chrono;
  GameFixture game;
  game.SetNow(2031, 2, 28, 23, 59, 30);  // far from the machine's own date
  const auto start = engine::WallClock::Now();
  EXPECT_EQ(start.time_since_epoch(), (sys_days{2031y / 2 / 28} + 23h + 59min + 30s).time_since_epoch());
  // Half a minute before midnight on the last day of February, so this step crosses into March.
  game.h().StepSeconds(60);
  const auto since = [&] { return duration<double>(engine::WallClock::Now() - start).count(); };
  EXPECT_NEAR(since(), 60.0, 0.05);
  game.Restart();
  // The restart neither resets the clock nor moves it on.
  EXPECT_NEAR(since(), 60.0, 0.05);
  game.AdvanceClock(hours{24});
  // 60 stepped seconds plus 24 * 3600 makes 86460.
  EXPECT_NEAR(since(), 86460.0, 0.05);

  auto& config = game.services().remoteConfig();
  config.FetchAsync(seconds{0});
  ASSERT_TRUE(game.h().StepUntil([&] { return !config.fetchPending(); }, 600));
  ASSERT_TRUE(config.Info().fetchTime.has_value()) << config.Info().lastError;
  // The margin is wider here because the clock runs on while the fetch is being waited for.
  EXPECT_NEAR(duration<double>(*config.Info().fetchTime - start).count(), 86460.0, 15.0);
}

}  // namespace
