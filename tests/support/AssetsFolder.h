#pragma once
// Points the assets folder at a fixture folder while it lives, so a test can feed a loader the
// files it wants (damaged ones included) through the real lookup.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class AssetsFolder {
 public:
  explicit AssetsFolder(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("GAME_ASSETS_DIR")) old_ = old;
    ::setenv("GAME_ASSETS_DIR", folder.c_str(), 1);
  }
  ~AssetsFolder() {
    if (old_) {
      ::setenv("GAME_ASSETS_DIR", old_->c_str(), 1);
    } else {
      ::unsetenv("GAME_ASSETS_DIR");
    }
  }
  AssetsFolder(const AssetsFolder&) = delete;
  AssetsFolder& operator=(const AssetsFolder&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace testing_support
