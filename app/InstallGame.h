#pragma once
// The game's wiring, shared by the executable and the test fixture so the two cannot drift: the
// platform (window or headless), audio, world, renderer, UI, the services and the simulated ad
// networks, and then the game's content. The store is opened by the caller beforehand (the app in
// its data folder, the fixture in a temporary one).

#include <functional>
#include <string_view>

#include "engine/platform/Platform.h"
#include "kit/ads_sdk/AdsSimulator.h"
#include "kit/notify/LocalNotifications.h"
#include "kit/services/ServiceHub.h"

namespace engine {
class Engine;
}

namespace app {

struct GameSetup {
  // `platform.headless` also picks the silent mixer and the null renderer.
  engine::PlatformOptions platform;
  kit::ads::AdsSimulatorOptions ads;
  // An empty clock reads the engine's wall clock, so a test's "now" dates remote config too.
  kit::ServiceHubOptions services;
  kit::LocalNotificationsOptions notifications;
  // Called after each install step with its name (the app's start-up report times them).
  std::function<void(std::string_view step)> onStep;
};

struct InstalledGame {
  engine::InstalledPlatform platform;
  kit::ServiceHub* services = nullptr;
  kit::ads::AdsSimulator* ads = nullptr;
  kit::LocalNotifications* notifications = nullptr;
};

// Throws std::runtime_error when a window was asked for and cannot be opened.
InstalledGame InstallGame(engine::Engine& engine, GameSetup setup);

// Loads the scene to start in, by name or build number; empty is the start-up scene. False (and
// logged) when the game has no such scene.
bool StartGame(engine::Engine& engine, std::string_view scene = {});

}  // namespace app
