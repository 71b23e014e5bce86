#pragma once
// Shared set-up for the simulated networks' tests: a headless engine with the UI system and the
// ads simulator on known settings, and a recorder of event names in the order they arrive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/ui/UiSystem.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/ads_sdk/MediationSim.h"
#include "kit/ads_sdk/MobileAdsSim.h"

namespace ads_test {

inline kit::ads::NetworkSettings TestSettings(std::string name) {
  kit::ads::NetworkSettings s;
  s.name = std::move(name);
  s.latencySeconds = 0.5;
  s.initLatencySeconds = 0.2;
  s.seed = 3;
  s.reward = {"coins", 5};
  for (kit::ads::AdFormat f : kit::ads::kAllFormats) {
    s.format(f).countdownSeconds = 2.0;
    s.format(f).paidMicros = 1500;
  }
  s.format(kit::ads::AdFormat::Rewarded).paidMicros = 42000;
  s.format(kit::ads::AdFormat::Rewarded).adNetwork = "sim_bidder";
  s.format(kit::ads::AdFormat::Rewarded).instanceName = "Rewarded Bidder";
  return s;
}

class AdsTest : public ::testing::Test {
 public:
  AdsTest() {
    engine::UiSystem::Install(h.engine());
    sim = &kit::ads::AdsSimulator::Install(
        h.engine(), {TestSettings("Simulated network A"), TestSettings("Simulated network B")});
    h.Step();
  }

  kit::ads::MobileAdsSim& netA() { return sim->networkA(); }
  kit::ads::MediationSim& netB() { return sim->networkB(); }
  void Note(std::string what) { events.push_back(std::move(what)); }
  // Steps until the network has nothing left to deliver (and at most `seconds` of real time).
  void Settle(double seconds = 5) {
    h.StepUntil([&] { return sim->mainThread().pendingCount() == 0; }, static_cast<int>(seconds * 60));
    h.Step();
  }

  engine::Harness h;
  kit::ads::AdsSimulator* sim = nullptr;
  std::vector<std::string> events;
};

}  // namespace ads_test
