/*
 * Bakes two font faces at all bake sizes into one texture and derives em-based metrics from the
 * same faces. Load first gives each character found in the regular face a slot, and that slot
 * number then indexes codepoints_, the packed data, the advances and the glyphs alike, so their
 * order must stay the same. A failed load still returns an atlas, with ok_ left false, never a
 * null pointer. The shared default atlas goes through a single future.
 */
#include "engine/ui/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <future>
#include <iterator>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  const FileReadResult read = ReadWholeFile(path);
  return {read.bytes.begin(), read.bytes.end()};
}

// info points into data's buffer, so both must live together. Moving a face keeps that buffer; a
// copy's info would still point at the original's bytes.
struct LoadedFace {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};

LoadedFace OpenFace(const std::filesystem::path& path) {
  LoadedFace f;
  f.data = ReadFile(path);
  if (f.data.empty()) return f;
  const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
  f.ok = offset >= 0 && stbtt_InitFont(&f.info, f.data.data(), offset) != 0;
  return f;
}

// What the game's texts can contain: ASCII, Latin-1 and the typographic marks that turn up in
// store texts and promotion descriptors.
std::vector<char32_t> WantedCodepoints() {
  std::vector<char32_t> cps;
  for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0xFFFD})
    cps.push_back(c);
  return cps;
}

}  // namespace

int FontAtlas::SlotOrNone(char32_t cp) const {
  if (cp < 128) return ascii_[cp];
  auto it = others_.find(cp);
  return it == others_.end() ? -1 : it->second;
}

int FontAtlas::SizeIndexFor(float pixelSize) const {
  for (size_t i = 0; i < kBakeSizes.size(); ++i) {
    // The sizes ascend, so the first match is the smallest that suffices: 20 gives index 1 (32),
    // while 100 runs off the end and gets index 2 (64).
    if (static_cast<float>(kBakeSizes[i]) >= pixelSize) return static_cast<int>(i);
  }
  return static_cast<int>(kBakeSizes.size()) - 1;
}

std::shared_ptr<const FontAtlas> FontAtlas::Load(const std::filesystem::path& regular,
                                                 const std::filesystem::path& bold) {
  auto atlas = std::make_shared<FontAtlas>();
  LoadedFace faces[2] = {OpenFace(regular), OpenFace(bold)};
  if (!faces[0].ok) {
    Log::Error("UI font {} could not be read; no text will be drawn", regular.string());
    return atlas;
  }
  if (!faces[1].ok) {
    Log::Warning("UI font {} could not be read; bold text uses the regular face", bold.string());
  }
  const int boldSource = faces[1].ok ? 1 : 0;

  atlas->ascii_.fill(-1);
  for (char32_t cp : WantedCodepoints()) {
    // Glyph index 0 means the face lacks the character. Only the regular face is asked, so a
    // character found in the bold face alone gets no slot.
    if (stbtt_FindGlyphIndex(&faces[0].info, static_cast<int>(cp)) == 0) continue;
    const int slot = static_cast<int>(atlas->codepoints_.size());
    atlas->codepoints_.push_back(cp);
    if (cp < 128) {
      atlas->ascii_[cp] = static_cast<int16_t>(slot);
    } else {
      atlas->others_[cp] = slot;
    }
  }
  // Without a '?' in the face, slot 0 stands in, so the fallback never becomes a negative index.
  atlas->fallbackSlot_ = std::max(0, atlas->SlotOrNone(U'?'));
  const size_t n = atlas->codepoints_.size();
  std::vector<int> cpsInt(atlas->codepoints_.begin(), atlas->codepoints_.end());

  // Every face and size in one texture, so a whole screen of text is one texture for the presenter.
  constexpr size_t kSizes = kBakeSizes.size();
  std::vector<stbtt_packedchar> packed[2][kSizes];
  // Tried in order of growing area; the first that holds everything wins.
  const int candidates[][2] = {{1024, 1024}, {2048, 1024}, {2048, 2048}};
  int width = 0, height = 0;
  std::vector<unsigned char> bitmap;
  for (const auto& dims : candidates) {
    width = dims[0];
    height = dims[1];
    bitmap.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows, and the padding of 1 keeps neighbouring glyphs from
    // bleeding into each other under filtering.
    if (!stbtt_PackBegin(&pc, bitmap.data(), width, height, 0, 1, nullptr)) continue;
    stbtt_PackSetOversampling(&pc, 1, 1);
    bool fits = true;
    for (int f = 0; f < 2 && fits; ++f) {
      const LoadedFace& src = faces[f == 1 ? boldSource : 0];
      for (size_t s = 0; s < kSizes && fits; ++s) {
        // Assigned afresh for each attempt, which drops positions left from a smaller texture that
        // overflowed.
        packed[f][s].assign(n, stbtt_packedchar{});
        stbtt_pack_range range{};
        // STBTT_POINT_SIZE makes the size mean pixels per em instead of ascent-to-descent height.
        // The em metrics below rely on this: advance times pixel size matches the baked glyphs.
        range.font_size = STBTT_POINT_SIZE(static_cast<float>(kBakeSizes[s]));
        range.array_of_unicode_codepoints = cpsInt.data();
        range.num_chars = static_cast<int>(n);
        range.chardata_for_range = packed[f][s].data();
        fits = stbtt_PackFontRanges(&pc, src.data.data(), 0, &range, 1) != 0;
      }
    }
    stbtt_PackEnd(&pc);
    if (fits) break;
    // Marks this attempt as failed for the check after the loop; the next candidate overwrites it.
    width = 0;
  }
  if (width == 0) {
    Log::Error("UI font atlas does not fit the largest texture; no text will be drawn");
    return atlas;
  }

  atlas->texture_ = std::make_shared<Texture2D>(width, height, "UI font atlas");
  std::vector<uint8_t>& px = atlas->texture_->mutablePixels();
  for (size_t i = 0; i < bitmap.size(); ++i) {
    px[i * 4 + 0] = 255;
    px[i * 4 + 1] = 255;
    px[i * 4 + 2] = 255;
    px[i * 4 + 3] = bitmap[i];
  }

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int f = 0; f < 2; ++f) {
    const stbtt_fontinfo& info = faces[f == 1 ? boldSource : 0].info;
    Face& face = atlas->faces_[static_cast<size_t>(f)];
    // Scale from font units to a one-pixel em, so the products are in em: with 2048 units per em,
    // an advance of 1024 becomes 0.5.
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    face.metrics = {asc * em, desc * em, gap * em};
    face.advance.resize(n);
    for (size_t i = 0; i < n; ++i) {
      int adv = 0, lsb = 0;
      stbtt_GetCodepointHMetrics(&info, static_cast<int>(atlas->codepoints_[i]), &adv, &lsb);
      face.advance[i] = adv * em;
    }
    face.glyphs.resize(kSizes * n);
    for (size_t s = 0; s < kSizes; ++s) {
      for (size_t i = 0; i < n; ++i) {
        const stbtt_packedchar& c = packed[f][s][i];
        AtlasGlyph& g = face.glyphs[s * n + i];
        g.uv = {c.x0 / w, c.y0 / h, c.x1 / w, c.y1 / h};
        // stb_truetype measures y downwards from the baseline, so the bottom edge yoff2 is
        // negated: yoff -12 and yoff2 3 give an offset of -3 and a height of 15.
        g.offset = {c.xoff, -c.yoff2};
        g.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
      }
    }
  }
  // Set last, so the early returns above leave it false.
  atlas->ok_ = true;
  return atlas;
}

namespace {
// The function-local static starts the bake once, even with several threads calling, whichever of
// PrepareDefault and Default comes first.
const std::shared_future<std::shared_ptr<const FontAtlas>>& DefaultBake() {
  // Either policy: a worker thread bakes it, or the first reader does when none can start.
  static const std::shared_future<std::shared_ptr<const FontAtlas>> bake =
      std::async(std::launch::async | std::launch::deferred, [] {
        return FontAtlas::Load(FontAtlas::kRegularPath, FontAtlas::kBoldPath);
      }).share();
  return bake;
}
}  // namespace

void FontAtlas::PrepareDefault() { (void)DefaultBake(); }

std::shared_ptr<const FontAtlas> FontAtlas::Default() { return DefaultBake().get(); }

}  // namespace engine
