#pragma once
// Where the shipped data tables live: the game's assets folder (beside the build by default,
// GAME_ASSETS_DIR in the environment overrides it, e.g. for an installed copy or a test fixture).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
 public:
  static std::filesystem::path Folder();
  // A file under the assets folder; relative paths only, ".." is refused.
  static std::filesystem::path Path(std::string_view relative);
  // The whole file as text; empty (and logged) when missing or when the path is refused.
  static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace engine
