#pragma once
// The desktop's two simulated ad networks, installed together into one engine: "simulated network
// A" (MobileAdsSim, per-format ad objects) and "simulated network B" (MediationSim, a mediation
// style SDK with global calls). Their SDK events go through the engine's main-thread queue, which
// drains in the input phase after platform input and before the UI, so every SDK event reaches
// the game on the main thread before Update. Settings come from assets/ads_sdk/network_a.json and
// network_b.json unless given.

#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "kit/ads_sdk/NetworkSettings.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace kit::ads {

class MobileAdsSim;
class MediationSim;

struct AdsSimulatorOptions {
  std::optional<NetworkSettings> networkA;  // nullopt: from the assets
  std::optional<NetworkSettings> networkB;
};

class AdsSimulator : public engine::EngineSystem {
 public:
  explicit AdsSimulator(AdsSimulatorOptions options = {});
  ~AdsSimulator() override;

  // Adds the simulator to the engine, or returns the one already there (`options` then unused).
  static AdsSimulator& Install(engine::Engine& engine, AdsSimulatorOptions options = {});
  // The current engine's simulator; null when none is installed.
  static AdsSimulator* Find();
  // The current engine's simulator, installed with the asset settings when missing.
  static AdsSimulator& Get();

  static NetworkSettings AssetSettingsA();
  static NetworkSettings AssetSettingsB();

  int Priority() const override { return -850; }
  void OnInput() override;

  MobileAdsSim& networkA() { return *networkA_; }
  MediationSim& networkB() { return *networkB_; }
  // The engine's queue the networks deliver through.
  engine::MainThreadQueue& mainThread() { return *mainThread_; }
  // Runs what is due now, as the input phase does (for tests that step no frames).
  int Drain();

 private:
  void EnsureFocusRelay();

  engine::MainThreadQueue* mainThread_;
  std::shared_ptr<MobileAdsSim> networkA_;
  std::shared_ptr<MediationSim> networkB_;
  engine::Ref<engine::GameObject> focusRelay_;
};

}  // namespace kit::ads
