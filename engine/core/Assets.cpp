/*
 * Maps names relative to the assets folder to real paths and reads those files as text. ReadText
 * goes through Path first, so a refused name never reaches the disk.
 */
#include "engine/core/Assets.h"

#include <cstdlib>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

fs::path Assets::Folder() {
  // A variable that is set but empty counts as unset. It is looked up on each call.
  if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) return fs::path(env);
  return fs::path(GAME_ASSETS_DIR);
}

fs::path Assets::Path(std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) {
    Log::Error("asset path refused: it contains a NUL byte");
    return {};
  }
  // Normalising first leaves a ".." at the front only when the path really climbs out: "a/../b"
  // becomes "b" and passes, while "a/../../b" becomes "../b" and is refused.
  const fs::path rel = fs::path(relative).lexically_normal();
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
    Log::Error("asset path '{}' refused: it must stay inside the assets folder", relative);
    return {};
  }
  return Folder() / rel;
}

std::optional<std::string> Assets::ReadText(std::string_view relative, std::size_t maxBytes) {
  const fs::path p = Path(relative);
  if (p.empty()) return std::nullopt;
  FileReadResult read = ReadWholeFile(p, maxBytes);
  if (read.status == FileReadStatus::Missing) {
    Log::Error("asset '{}' not found in {}", relative, Folder().string());
    return std::nullopt;
  }
  if (!read.ok()) {
    Log::Error("asset '{}' cannot be read: {}", relative, read.error);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

}  // namespace engine
