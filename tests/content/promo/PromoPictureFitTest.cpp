// Downloaded art of any size and shape fits its frame: cropped around its centre to the frame's
// proportions, never larger than the cap, with the corners cut round.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/promo/PromoPictureFit.h"
#include "engine/core/Texture2D.h"

#include <memory>

using content::promo::PromoPictureFit;

namespace {

// Left half red, right half blue, so a crop's centre shows in its colours.
std::shared_ptr<engine::Texture2D> Halves(int w, int h) {
  auto t = std::make_shared<engine::Texture2D>(w, h);
  auto& px = t->mutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      px[i] = x < w / 2 ? 255 : 0;
      px[i + 2] = x < w / 2 ? 0 : 255;
      px[i + 3] = 255;
    }
  return t;
}

uint8_t At(const engine::Texture2D& t, int x, int y, int channel) {
  return t.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(channel)];
}

TEST(PromoPictureFit, CropsToTheFrameAroundTheCentreWithinTheCap) {
  struct Case {
    int w, h;
    glm::vec2 frame;
    int outW, outH;
  };
  const Case cases[] = {
      {512, 512, {920, 392}, 512, 218},     // square art in a wide frame: a band across
      {640, 320, {150, 150}, 320, 320},     // wide art in a square frame: the middle
      {4096, 2048, {372, 184}, 1024, 506},  // huge art: scaled down to the cap
      {3, 1, {100, 100}, 1, 1},             // tiny art still gives a picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const auto out = PromoPictureFit::Fit(*Halves(c.w, c.h), c.frame.x, c.frame.y, 0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), c.outW);
    EXPECT_EQ(out->height(), c.outH);
    if (out->width() >= 4) {  // the centre line stays in the middle
      EXPECT_EQ(At(*out, out->width() / 2 - 2, out->height() / 2, 0), 255);
      EXPECT_EQ(At(*out, out->width() / 2 + 1, out->height() / 2, 2), 255);
    }
  }
}

TEST(PromoPictureFit, CornersAreCutRoundAndBadInputGivesNothing) {
  const auto out = PromoPictureFit::Fit(*Halves(200, 100), 200, 100, 20);
  ASSERT_TRUE(out);
  EXPECT_EQ(At(*out, 0, 0, 3), 0);
  EXPECT_EQ(At(*out, 199, 99, 3), 0);
  EXPECT_EQ(At(*out, 100, 0, 3), 255);  // an edge's middle is whole
  EXPECT_EQ(At(*out, 30, 30, 3), 255);

  EXPECT_FALSE(PromoPictureFit::Fit(engine::Texture2D(0, 0), 100, 100, 0));
  EXPECT_FALSE(PromoPictureFit::Fit(*Halves(10, 10), 0, 100, 0));
}

}  // namespace
