#pragma once
// The game as the app wires it (app::InstallGame), headless, for tests of every feature: null
// window and renderer, silent mixer, the store in a temporary folder that outlives restarts,
// simulated ad networks with no load latency and no fill unless a test sets them, services with no outside
// address, a settable wall clock, a device preset, and the real content started in scene 0.
//
//   GameFixture game;                       // in scene 0, first frame not yet run
//   game.h().Step();
//   game.Restart();                         // the player quits and starts again: same store

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/InstallGame.h"
#include "app/ScriptRunner.h"
#include "engine/harness/Harness.h"
#include "tests/support/DevicePresets.h"

namespace testing_support {

struct GameFixtureOptions {
  DevicePreset device = kDesktop;
  // Null: the shipped settings with load and start-up latency 0 and a fill rate of 0 (every load
  // fails with "no fill"), so only tests about ads meet an ad. Ad tests start from Instant*().
  std::optional<kit::ads::NetworkSettings> networkA;
  std::optional<kit::ads::NetworkSettings> networkB;
  // Remote config, fetcher, analytics; the clock defaults to the engine's wall clock.
  kit::ServiceHubOptions services;
  // Scene to start in (name or number); empty: the start-up scene. "-" starts none.
  std::string startScene;
  uint32_t seed = 12345;
  double frameTime = 1.0 / 60.0;
  bool printLog = false;
};

class GameFixture {
 public:
  explicit GameFixture(GameFixtureOptions options = {});
  ~GameFixture();
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  engine::Harness& h() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }
  engine::LogCapture& log() { return harness_->log(); }
  const std::filesystem::path& dataFolder() const { return folder_; }
  const GameFixtureOptions& options() const { return options_; }

  kit::ads::AdsSimulator& ads() { return *game_.ads; }
  kit::ServiceHub& services() { return *game_.services; }
  kit::LocalNotifications& notifications() { return *game_.notifications; }

  // Tears the engine down (the store closed) and brings the game up again on the same data
  // folder, started as at construction. The wall clock, when set, goes on from where it was.
  void Restart();
  // The same on another device.
  void Restart(const DevicePreset& device);

  // The date and time the game reads from now on (it then runs with the engine's real time).
  void SetNow(std::chrono::system_clock::time_point now);
  // A calendar date and time, UTC.
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  void AdvanceClock(std::chrono::system_clock::duration by);

  // Plays script text as `rivex --script` would (a bad line fails before anything runs); what its
  // `print` steps report is appended to `printed` when given, otherwise logged.
  app::script::RunResult Play(std::string_view script, std::vector<std::string>* printed = nullptr,
                              double stalledGameTimeLimit = 10.0);

  // The shipped settings of a network with its latencies at 0 and the shipped fill (a base for
  // options).
  static kit::ads::NetworkSettings InstantNetworkA();
  static kit::ads::NetworkSettings InstantNetworkB();

 private:
  void Start();
  void Stop();

  GameFixtureOptions options_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::Harness> harness_;
  app::InstalledGame game_;
};

}  // namespace testing_support
