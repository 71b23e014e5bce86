#pragma once
// The persistent data folder: where the store, caches and downloaded files live. Set once at
// start-up from --data-dir; otherwise the XDG data folder of the game.

#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
 public:
  static const std::filesystem::path& Path();
  // Creates the folder when missing. An empty path restores the default.
  static void Set(const std::filesystem::path& path);
  static std::filesystem::path Default();
  // True when `candidate` (after resolving "." and "..") lies inside the data folder.
  static bool Contains(const std::filesystem::path& candidate);
};

}  // namespace engine
