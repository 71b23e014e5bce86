#pragma once
// The UI's glyphs: DejaVu Sans (regular and bold) baked with stb_truetype into one texture at a
// few pixel sizes, with the metrics text layout needs. White RGB, coverage in alpha, so a quad's
// colour tints the text. Layout works in em units and picks, for each drawn size, the nearest
// baked size at or above it, so text stays sharp when a canvas scales up.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Texture2D.h"

namespace engine {

enum class FontStyle { Normal, Bold };

struct AtlasGlyph {
  glm::vec4 uv{0.0f};      // u0, v0 (top row), u1, v1
  glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's lower-left corner, y up
  glm::vec2 size{0.0f};    // bitmap size; both in pixels of the baked size
};

struct FaceMetrics {
  float ascent = 0.9f;     // em above the baseline
  float descent = -0.25f;  // em below it (negative)
  float lineGap = 0.0f;
  float lineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
 public:
  static constexpr std::array<int, 3> kBakeSizes{16, 32, 64};
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // A regular face that cannot be read logs an error and gives an atlas that draws no text; a
  // missing bold face falls back to the regular one.
  static std::shared_ptr<const FontAtlas> Load(const std::filesystem::path& regular,
                                               const std::filesystem::path& bold);
  // The DejaVu atlas, baked once per process (it never changes afterwards); waits for the bake.
  static std::shared_ptr<const FontAtlas> Default();
  // Starts baking the DejaVu atlas on a worker thread, so text can draw on the first frame
  // without waiting for it; later calls do nothing.
  static void PrepareDefault();

  bool ok() const { return ok_; }
  const Texture2D* texture() const { return texture_.get(); }
  const FaceMetrics& metrics(FontStyle style) const { return face(style).metrics; }
  // In em; a character the atlas lacks measures and draws as '?'.
  float Advance(FontStyle style, char32_t cp) const { return face(style).advance[Slot(cp)]; }
  // The smallest baked size at or above pixelSize, else the largest.
  int SizeIndexFor(float pixelSize) const;
  static float BakeSize(int index) { return static_cast<float>(kBakeSizes[static_cast<size_t>(index)]); }
  const AtlasGlyph& Glyph(FontStyle style, int sizeIndex, char32_t cp) const {
    return face(style).glyphs[static_cast<size_t>(sizeIndex) * codepoints_.size() + Slot(cp)];
  }
  bool Has(char32_t cp) const { return SlotOrNone(cp) >= 0; }

 private:
  struct Face {
    FaceMetrics metrics;
    std::vector<float> advance;      // per slot
    std::vector<AtlasGlyph> glyphs;  // size-major: sizeIndex * slots + slot
  };
  const Face& face(FontStyle style) const { return faces_[style == FontStyle::Bold ? 1 : 0]; }
  int SlotOrNone(char32_t cp) const;
  size_t Slot(char32_t cp) const {
    const int s = SlotOrNone(cp);
    return static_cast<size_t>(s >= 0 ? s : fallbackSlot_);
  }

  std::vector<char32_t> codepoints_;
  std::array<int16_t, 128> ascii_{};
  std::unordered_map<char32_t, int> others_;
  int fallbackSlot_ = 0;
  std::array<Face, 2> faces_;
  std::shared_ptr<Texture2D> texture_;
  bool ok_ = false;
};

}  // namespace engine
