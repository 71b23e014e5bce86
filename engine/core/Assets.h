#pragma once
// Where the shipped data tables live: the game's assets folder (beside the build by default,
// GAME_ASSETS_DIR in the environment overrides it, e.g. for an installed copy or a test fixture).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileReader.h"

namespace engine {

class Assets {
 public:
  static std::filesystem::path Folder();
  // A file under the assets folder; empty (and logged) for an absolute path, a ".." that leads
  // out, or a NUL byte (which would cut the name short where the system reads it).
  static std::filesystem::path Path(std::string_view relative);
  // The whole file as text; empty (and logged) when missing, larger than `maxBytes`, unreadable
  // or when the path is refused.
  static std::optional<std::string> ReadText(std::string_view relative,
                                             std::size_t maxBytes = kDefaultFileReadCap);
};

}  // namespace engine
