#pragma once
// Shared by the services tests: frames stepped until work on other threads (a local server, a
// worker) has come back, bounded by wall time so a broken service fails instead of hanging.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/harness/Harness.h"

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
class ScopedAssetsFolder {
 public:
  explicit ScopedAssetsFolder(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("GAME_ASSETS_DIR")) old_ = old;
    ::setenv("GAME_ASSETS_DIR", folder.c_str(), 1);
  }
  ~ScopedAssetsFolder() {
    if (old_) {
      ::setenv("GAME_ASSETS_DIR", old_->c_str(), 1);
    } else {
      ::unsetenv("GAME_ASSETS_DIR");
    }
  }
  ScopedAssetsFolder(const ScopedAssetsFolder&) = delete;
  ScopedAssetsFolder& operator=(const ScopedAssetsFolder&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace kit_test
