#pragma once
// Shared by the services tests: frames stepped until work on other threads (a local server, a
// worker) has come back, bounded by wall time so a broken service fails instead of hanging.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/harness/Harness.h"
#include "tests/support/AssetsFolder.h"

namespace kit_test {

inline bool StepUntilReal(engine::Harness& h, const std::function<bool()>& done,
                          std::chrono::seconds limit = std::chrono::seconds(15)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Points the assets folder somewhere else for one test.
using ScopedAssetsFolder = testing_support::AssetsFolder;

}  // namespace kit_test
