#pragma once
// PNG and JPEG pictures decoded into textures, from the shipped assets or from downloaded bytes.
// Bytes from outside are untrusted: only PNG and JPEG signatures are tried, and the size of the
// input and of the picture are capped before anything is decoded, so a hostile or broken file is
// a logged failure, never a crash or a huge allocation.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Texture2D.h"

namespace engine {

struct PictureResult {
  std::shared_ptr<Texture2D> texture;  // null on failure
  std::string error;                   // why, when it failed
  explicit operator bool() const { return texture != nullptr; }
};

class Picture {
 public:
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  static constexpr int kMaxSide = 4096;
  static constexpr int64_t kMaxPixels = int64_t{4096} * 2048;

  // Decodes to RGBA8 rows from the top; failures are logged once with `name`.
  static PictureResult Decode(std::span<const uint8_t> bytes, std::string name = {});
  static PictureResult Decode(std::string_view bytes, std::string name = {});
  // A file under the assets folder (see Assets).
  static PictureResult Load(std::string_view assetPath);
  // Any file, e.g. a downloaded picture kept in the data folder; a missing file fails quietly
  // (the caller decides whether that is news). Callers keep `file` inside their own folder.
  static PictureResult LoadFile(const std::filesystem::path& file);
  // Loads an asset file and registers it as a picture resource under `resourcePath` (e.g. "Icon"),
  // for Resources::LoadAsset<Texture2D>. False (logged) when the file does not decode.
  static bool RegisterAsset(std::string_view resourcePath, std::string_view assetPath);
};

}  // namespace engine
