#pragma once
// Installs the platform into an engine: the window/input system (-1000) and the 2D presenter
// (1000). Headless runs get the same two systems without a window, so the facades and the 2D list
// behave alike in tests.

#include "engine/core/Engine.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Presenter2D.h"

namespace engine {

struct InstalledPlatform {
  PlatformSystem* platform = nullptr;
  Presenter2D* presenter = nullptr;
};

// Throws std::runtime_error when a window was asked for and cannot be opened.
InstalledPlatform InstallPlatform(Engine& engine, PlatformOptions options = {});

}  // namespace engine
