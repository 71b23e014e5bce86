/*
 * Encodes small images in memory with stb's writer and hands them to Picture, whole, cut short or
 * altered, expecting exact or near-exact pixels from good bytes and a failed result with an error
 * text from the broken cases. The fixture covers loading from disk: it points GAME_ASSETS_DIR at a
 * temporary folder, writes files there, and afterwards restores the variable and removes the
 * folder.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/render/Picture.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

// The callback stb's writers send their output to; context is the Bytes being filled. One image
// may arrive in several pieces, so each is added at the end rather than replacing what is there.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// Three columns (red, green, blue) over two rows, the bottom row half transparent.
std::vector<uint8_t> Swatch() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 2; ++y) {
    for (const auto& c : {std::array<uint8_t, 3>{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}) {
      px.insert(px.end(), c.begin(), c.end());
      px.push_back(y == 0 ? 255 : 128);
    }
  }
  return px;
}

Bytes Png() {
  Bytes out;
  const auto px = Swatch();
  // Width 3, height 2, four channels, and a row stride of 3 x 4 = 12 bytes.
  stbi_write_png_to_func(Append, &out, 3, 2, 4, px.data(), 3 * 4);
  return out;
}

Bytes Jpeg(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 3));
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = 200;
    px[i + 1] = 120;
    px[i + 2] = 40;
  }
  Bytes out;
  stbi_write_jpg_to_func(Append, &out, w, h, 3, px.data(), 95);
  return out;
}

// Rewrites the size a PNG's header claims (stb does not check chunk sums).
Bytes PngClaiming(uint32_t w, uint32_t h) {
  Bytes b = Png();
  for (int i = 0; i < 4; ++i) {
    // In a PNG the 8-byte signature and the header chunk's length and type (4 bytes each) put the
    // width at byte 16 and the height at 20, both with the highest byte first: 4096 is written as
    // 0, 0, 16, 0.
    b[16 + static_cast<size_t>(i)] = static_cast<uint8_t>(w >> (24 - 8 * i));
    b[20 + static_cast<size_t>(i)] = static_cast<uint8_t>(h >> (24 - 8 * i));
  }
  return b;
}

TEST(PictureTest, PngDecodesExactlyWithRowsFromTheTop) {
  const Bytes png = Png();
  const PictureResult r = Picture::Decode(png, "swatch");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.texture->width(), 3);
  ASSERT_EQ(r.texture->height(), 2);
  EXPECT_EQ(r.texture->pixels(), Swatch());
  EXPECT_EQ(r.texture->name(), "swatch");
}

TEST(PictureTest, JpegDecodesToItsColourOpaque) {
  const Bytes jpg = Jpeg(16, 8);
  const PictureResult r = Picture::Decode(jpg);
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.texture->width(), 16);
  ASSERT_EQ(r.texture->height(), 8);
  const auto& px = r.texture->pixels();
  // JPEG is lossy even at quality 95, so the colours are compared with some slack. It has no
  // alpha, so the decoder fills in 255.
  EXPECT_NEAR(px[0], 200, 6);
  EXPECT_NEAR(px[1], 120, 6);
  EXPECT_NEAR(px[2], 40, 6);
  EXPECT_EQ(px[3], 255);
}

// Every one of these is refused with a reason, never a crash (the sanitizer build watches).
TEST(PictureTest, BrokenOrHostileBytesAreRefused) {
  const Bytes png = Png();
  const Bytes jpg = Jpeg(16, 16);
  // One byte over the limit and starting with a real PNG signature, so it differs from plain
  // unknown data.
  Bytes oversized(Picture::kMaxBytes + 1, 0);
  std::copy(png.begin(), png.begin() + 8, oversized.begin());
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"a PNG signature alone", Bytes(png.begin(), png.begin() + 8)},
      {"a PNG cut in its header", Bytes(png.begin(), png.begin() + 20)},
      {"a PNG cut before its end", Bytes(png.begin(), png.end() - 20)},
      {"a JPEG cut in half", Bytes(jpg.begin(), jpg.begin() + static_cast<std::ptrdiff_t>(jpg.size() / 2))},
      {"a JPEG marker alone", {0xFF, 0xD8, 0xFF}},
      {"a PNG claiming 100000 x 100000", PngClaiming(100000, 100000)},
      {"a PNG claiming 4096 x 4096", PngClaiming(4096, 4096)},
      {"a PNG claiming 0 x 5", PngClaiming(0, 5)},
      {"more bytes than allowed", oversized},
  };
  for (const Case& c : cases) {
    const PictureResult r = Picture::Decode(c.bytes, c.what);
    EXPECT_FALSE(r) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

TEST(PictureTest, CorruptedBytesNeverCrash) {
  const Bytes png = Png();
  int decoded = 0;
  for (size_t k = 1; k <= 400; ++k) {
    Bytes b = png;
    // Positions and values follow from k alone, so a failure repeats on every run. The modulo
    // keeps both positions inside the file, and the cast keeps the low byte: k = 9 gives 279,
    // stored as 23.
    b[(k * 7919) % b.size()] = static_cast<uint8_t>(k * 31);
    b[(k * 104729) % b.size()] ^= 0x5A;
    const PictureResult r = Picture::Decode(b);
    // Damage may still leave a readable picture; that is accepted as long as its width stays
    // within the limit.
    if (r) {
      ++decoded;
      EXPECT_LE(r.texture->width(), Picture::kMaxSide);
    }
  }
  EXPECT_LT(decoded, 400) << "some corruptions must be caught";
}

class PictureAssetTest : public ::testing::Test {
 protected:
  PictureAssetTest() {
    // The process id keeps test processes running side by side out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("picture-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Promo");
    // Copied into a string, because the pointer from getenv may not survive the setenv that
    // follows.
    if (const char* old = std::getenv("GAME_ASSETS_DIR")) previous = old;
    ::setenv("GAME_ASSETS_DIR", folder.c_str(), 1);
  }
  ~PictureAssetTest() override {
    if (previous)
      ::setenv("GAME_ASSETS_DIR", previous->c_str(), 1);
    else
      ::unsetenv("GAME_ASSETS_DIR");
    std::filesystem::remove_all(folder);
  }
  // The stream does not create folders, so name must lie in the root or in Promo, which the
  // constructor makes.
  void Write(const char* name, const Bytes& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Harness h;
  std::filesystem::path folder;
  std::optional<std::string> previous;
};

TEST_F(PictureAssetTest, AnAssetRegistersAsAPictureResourceByPath) {
  Write("Promo/icon.png", Png());
  Write("Promo/broken.png", {0x89, 'P', 'N', 'G'});
  ASSERT_TRUE(Picture::RegisterAsset("Icon", "Promo/icon.png"));
  const auto icon = Resources::LoadAsset<Texture2D>("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width(), 3);
  EXPECT_EQ(icon->name(), "Icon");

  EXPECT_FALSE(Picture::RegisterAsset("Broken", "Promo/broken.png"));
  EXPECT_FALSE(Picture::RegisterAsset("Missing", "Promo/missing.png"));
  // A path that climbs out of the asset folder is refused, while LoadFile below takes a full path.
  EXPECT_FALSE(Picture::Load("../outside.png"));
  EXPECT_TRUE(Picture::LoadFile(folder / "Promo/icon.png"));
  const PictureResult missing = Picture::LoadFile(folder / "Promo/none.png");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error, "not found");
  // A refused registration leaves nothing behind under its name.
  EXPECT_EQ(Resources::LoadAsset<Texture2D>("Broken"), nullptr);
}

}  // namespace
