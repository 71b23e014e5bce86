#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

fs::path Assets::Folder() {
  if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) return fs::path(env);
  return fs::path(GAME_ASSETS_DIR);
}

fs::path Assets::Path(std::string_view relative) {
  const fs::path rel = fs::path(relative).lexically_normal();
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
    Log::Error("asset path '{}' refused: it must stay inside the assets folder", relative);
    return {};
  }
  return Folder() / rel;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
  const fs::path p = Path(relative);
  if (p.empty()) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    Log::Error("asset '{}' not found in {}", relative, Folder().string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
