/*
 * Brings the whole game up headless for a test and tears it down again. Start turns the stored
 * options into a harness and an installed game, and Stop undoes that; the constructor, the
 * destructor and both Restart overloads are built from these two. The options and the data folder
 * outlive a Stop, so the next Start finds the same saved data. The wall clock is shared static
 * state outside the engine, so it is carried over or cleared separately.
 */
#include "tests/support/GameFixture.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace testing_support {

namespace {
kit::ads::NetworkSettings Instant(kit::ads::NetworkSettings s) {
  s.latencySeconds = 0;
  s.initLatencySeconds = 0;
  return s;
}
// Other features' tests must not meet ads: by default every load answers "no fill".
kit::ads::NetworkSettings NoFill(kit::ads::NetworkSettings s) {
  for (kit::ads::FormatSettings& f : s.formats) f.fillRate = 0;
  return s;
}
}  // namespace

kit::ads::NetworkSettings GameFixture::InstantNetworkA() {
  return Instant(kit::ads::AdsSimulator::AssetSettingsA());
}
kit::ads::NetworkSettings GameFixture::InstantNetworkB() {
  return Instant(kit::ads::AdsSimulator::AssetSettingsB());
}

GameFixture::GameFixture(GameFixtureOptions options)
    : options_(std::move(options)), folder_(engine::MakeTempDataFolder()) {
  Start();
}

GameFixture::~GameFixture() {
  // The engine goes down before its data folder is deleted. The error code keeps a failed delete
  // from throwing out of the destructor.
  Stop();
  engine::WallClock::Clear();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void GameFixture::Start() {
  engine::HarnessOptions ho;
  ho.dataFolder = folder_;
  ho.seed = options_.seed;
  ho.frameTime = options_.frameTime;
  ho.printLog = options_.printLog;
  harness_ = std::make_unique<engine::Harness>(ho);

  app::GameSetup setup;
  setup.platform.headless = true;
  setup.platform.width = options_.device.width;
  setup.platform.height = options_.device.height;
  setup.platform.headlessDpi = options_.device.dpi();
  // Settings given by a test are used as they are, latencies included; only the fallback gets zero
  // latency and zero fill.
  setup.ads.networkA = options_.networkA ? *options_.networkA : NoFill(InstantNetworkA());
  setup.ads.networkB = options_.networkB ? *options_.networkB : NoFill(InstantNetworkB());
  setup.services = options_.services;
  setup.notifications.desktop = false;
  game_ = app::InstallGame(engine(), std::move(setup));
  if (options_.startScene != "-" && !app::StartGame(engine(), options_.startScene))
    engine::Log::Error("the game fixture could not start in scene '{}'", options_.startScene);
}

void GameFixture::Stop() {
  // Lets go of the installed game before the engine it was installed into is destroyed.
  game_ = {};
  harness_.reset();
}

void GameFixture::Restart() {
  // The clock is based on the engine's real time, which starts again from 0 with the new engine.
  const bool clockSet = engine::WallClock::isSet();
  // Read before Stop, while the old engine's time still counts. It is put back only if the clock
  // was set, so an unset clock stays unset.
  const auto now = engine::WallClock::Now();
  Stop();
  Start();
  if (clockSet) engine::WallClock::Set(now);
}

void GameFixture::Restart(const DevicePreset& device) {
  // Stored in the options, so later plain restarts keep this device too.
  options_.device = device;
  Restart();
}

app::script::RunResult GameFixture::Play(std::string_view script, std::vector<std::string>* printed,
                                         double stalledGameTimeLimit) {
  const app::script::Parsed parsed = app::script::ParseScript(script);
  if (!parsed.ok()) return {2, parsed.error, false};
  app::script::RunnerHooks hooks;
  if (printed) hooks.print = [printed](std::string_view line) { printed->emplace_back(line); };
  hooks.stalledGameTimeLimit = stalledGameTimeLimit;
  return app::script::RunScript(parsed.steps, engine(), hooks);
}

void GameFixture::SetNow(std::chrono::system_clock::time_point now) { engine::WallClock::Set(now); }

void GameFixture::SetNow(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // An impossible day rolls over in the conversion: 30 February 2023 becomes 2 March.
  const sys_days date =
      year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  SetNow(date + hours{hour} + minutes{minute} + seconds{second});
}

void GameFixture::AdvanceClock(std::chrono::system_clock::duration by) { engine::WallClock::Advance(by); }

}  // namespace testing_support
