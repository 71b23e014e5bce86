/*
 * Creates both simulated networks on top of the engine's main-thread queue and runs as a system of
 * that engine. Get returns the current engine's simulator and installs one if there is none, while
 * Find only looks. Each input phase makes sure that the object passing on window focus exists.
 */
#include "kit/ads_sdk/AdsSimulator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueueSystem.h"
#include "engine/core/Resources.h"
#include "kit/ads_sdk/AppStateNotifier.h"
#include "kit/ads_sdk/MediationSim.h"
#include "kit/ads_sdk/MobileAdsSim.h"

namespace kit::ads {

NetworkSettings AdsSimulator::AssetSettingsA() {
  NetworkSettings defaults;
  defaults.name = "Simulated network A";
  return LoadNetworkSettings("ads_sdk/network_a.json", defaults);
}

NetworkSettings AdsSimulator::AssetSettingsB() {
  NetworkSettings defaults;
  defaults.name = "Simulated network B";
  return LoadNetworkSettings("ads_sdk/network_b.json", defaults);
}

AdsSimulator::AdsSimulator(AdsSimulatorOptions options) : mainThread_(&engine::MainThreadQueueSystem::Get()) {
  // Given settings replace the asset ones as a whole; the assets are read only for a network that
  // has none given.
  networkA_ = std::make_shared<MobileAdsSim>(options.networkA ? *options.networkA : AssetSettingsA(),
                                             mainThread_->poster());
  networkB_ = std::make_shared<MediationSim>(options.networkB ? *options.networkB : AssetSettingsB(),
                                             mainThread_->poster());
}

AdsSimulator::~AdsSimulator() = default;

AdsSimulator& AdsSimulator::Install(engine::Engine& engine, AdsSimulatorOptions options) {
  if (auto* existing = engine.FindSystem<AdsSimulator>()) return *existing;
  return *engine.AddOwnedSystem(std::make_unique<AdsSimulator>(std::move(options)));
}

AdsSimulator* AdsSimulator::Find() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindSystem<AdsSimulator>() : nullptr;
}

AdsSimulator& AdsSimulator::Get() {
  if (AdsSimulator* sim = Find()) return *sim;
  return Install(engine::Engine::Get());
}

void AdsSimulator::EnsureFocusRelay() {
  // This runs in every input phase, so without the early return relays would pile up, each passing
  // on the same focus change.
  if (focusRelay_) return;
  engine::GameObject* go = engine::GameObject::Create("AdsAppStateRelay");
  go->AddComponent<AppFocusRelay>();
  engine::DontDestroyOnLoad(go);
  focusRelay_ = engine::Ref<engine::GameObject>(go);
}

void AdsSimulator::OnInput() { EnsureFocusRelay(); }

// The queue belongs to the engine, so this also runs work that other code has queued there.
int AdsSimulator::Drain() { return mainThread_->Drain(); }

}  // namespace kit::ads
