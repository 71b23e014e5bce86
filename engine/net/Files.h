#pragma once
// Files of the game's own in the persistent data folder (caches, downloaded pictures). A path is
// relative to the folder, or absolute inside it; one that would lead out of it (a ".." part, an
// absolute path elsewhere, a symbolic link pointing out) is refused with an error line, so a
// name taken from downloaded data can never reach another file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileReader.h"

namespace engine {

class Files {
 public:
  // The full path inside the data folder; empty (and logged) when `path` is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view path);

  static bool Exists(std::string_view path);
  // The file's bytes; empty when it is missing (quietly) or unreadable, larger than `maxBytes` or
  // refused (logged).
  static std::optional<std::string> Read(std::string_view path, std::size_t maxBytes = kDefaultFileReadCap);
  // Replaces the file as a whole: readers see the old bytes or the new ones, never a mix, also
  // after a crash. Missing folders on the way are made. False (logged) on failure.
  static bool Write(std::string_view path, std::string_view bytes);
  // True when a file was removed; a missing file is not an error.
  static bool Delete(std::string_view path);
};

}  // namespace engine
