/*
 * Checks what the UI writes into the frame's 2D quad list for text, overlay labels, filled images,
 * raw images and nine-part sprites, and tests the UTF-8 decoder and the font atlas directly. The
 * drawing tests share one path: build objects under the fixture's canvas, call h.Step() to produce
 * a frame, then read DrawList2D back and tell glyphs from images by the texture pointer on the
 * quad. Screen rectangles are in pixels with y upwards, while texture v runs downwards from the
 * top. The expected pixel numbers hold for the 1280x720 display that UiTest sets, whose centre is
 * 640, 360.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFactory.h"

using namespace engine;
using ui_test_support::QuadsWithTexture;
using ui_test_support::RectOf;
using ui_test_support::UiTest;

namespace {

struct Box {
  // The limits start inverted, so the first Add() sets all four; a box that was given no quad
  // keeps minX above maxX.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  // A quad's rect is x, y, width, height, so z and w must be added to the origin to get the far
  // edges.
  void Add(const Quad2D& q) {
    minX = std::min(minX, q.rect.x);
    minY = std::min(minY, q.rect.y);
    maxX = std::max(maxX, q.rect.x + q.rect.z);
    maxY = std::max(maxY, q.rect.y + q.rect.w);
  }
};

Box GlyphBox(const std::vector<Quad2D>& quads) {
  Box b;
  for (const Quad2D& q : quads) b.Add(q);
  return b;
}

// The pointer serves as an identity: a quad carrying it is a glyph. That holds as long as the UI
// draws with the default font.
const Texture2D* Atlas() { return FontAtlas::Default()->texture(); }

class TextDraw : public UiTest {
 protected:
  // This initializer runs after the UiTest constructor, so the display size and the UI system are
  // in place before the canvas is made.
  Canvas* canvas = MakeCanvas("Canvas", CanvasOrder::Panels);
};

TEST_F(TextDraw, TextBecomesAtlasGlyphQuadsInsideItsRectangle) {
  ASSERT_TRUE(FontAtlas::Default()->ok());
  Text* t = MakeText("Title", &canvas->transform(), "Hello World", 24, {0, 0}, {300, 50});
  t->color = {1, 0.5f, 0, 1};
  h.Step();
  const auto glyphs = QuadsWithTexture(Atlas());
  ASSERT_EQ(glyphs.size(), 10u);  // the space draws nothing
  const UiRect r = t->GetComponent<RectTransform>()->screenRect();
  for (const Quad2D& q : glyphs) {
    EXPECT_GE(q.rect.x, r.x);
    EXPECT_LE(q.rect.x + q.rect.z, r.xMax());
    EXPECT_GE(q.rect.y, r.y);
    EXPECT_LE(q.rect.y + q.rect.w, r.yMax());
    EXPECT_EQ(q.color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_GE(q.uv.x, 0.0f);
    EXPECT_LE(q.uv.z, 1.0f);
    EXPECT_LT(q.uv.x, q.uv.z);
    EXPECT_LT(q.uv.y, q.uv.w);
  }
  // The atlas holds white glyphs with their coverage in alpha.
  const Quad2D& h0 = glyphs[0];
  const Texture2D* tex = Atlas();
  // The middle column of the H meets its crossbar but neither stem, so much of the column is
  // empty. That is why the loop takes the highest alpha of the column instead of testing each
  // texel.
  const int px = static_cast<int>((h0.uv.x + h0.uv.z) * 0.5f * static_cast<float>(tex->width()));
  uint8_t maxAlpha = 0;
  for (int y = static_cast<int>(h0.uv.y * static_cast<float>(tex->height()));
       y < static_cast<int>(h0.uv.w * static_cast<float>(tex->height())); ++y) {
    // Pixels lie row by row from the top with four bytes each, so i is the red byte and i + 3 the
    // alpha byte.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(tex->width()) + static_cast<size_t>(px)) * 4;
    EXPECT_EQ(tex->pixels()[i], 255);
    maxAlpha = std::max(maxAlpha, tex->pixels()[i + 3]);
  }
  EXPECT_GT(maxAlpha, 200);
}

struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
  // GoogleTest finds this friend by argument-dependent lookup and prints it for a failing
  // parameter in place of the object's raw bytes.
  friend void PrintTo(const AlignCase& a, std::ostream* os) {
    *os << "column " << a.column << " row " << a.row;
  }
};

class Alignment : public TextDraw, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, GlyphsSitAtTheChosenEdgeOfTheRectangle) {
  Text* t = MakeText("Label", &canvas->transform(), "Mmm", 20, {0, 0}, {400, 200});
  t->alignment = GetParam().anchor;
  h.Step();
  const Box b = GlyphBox(QuadsWithTexture(Atlas()));
  const UiRect r = t->GetComponent<RectTransform>()->screenRect();  // 440..840 x 260..460
  const float cx = (b.minX + b.maxX) * 0.5f, cy = (b.minY + b.maxY) * 0.5f;
  switch (GetParam().column) {
    case 0: EXPECT_NEAR(b.minX, r.x, 3.0f); break;
    case 1: EXPECT_NEAR(cx, r.center().x, 3.0f); break;
    case 2: EXPECT_NEAR(b.maxX, r.xMax(), 3.0f); break;
  }
  // Capitals reach about three quarters of the size above the baseline; "Mmm" has no descender.
  switch (GetParam().row) {
    // At size 20 the capitals end 20 * 0.20 = 4 px under the upper edge, at 460 - 4 = 456.
    case 0: EXPECT_NEAR(b.maxY, r.yMax() - 20 * (0.93f - 0.73f), 2.5f); break;
    case 1: EXPECT_NEAR(cy, r.center().y, 4.0f); break;
    // The baseline lies 20 * 0.24 = 4.8 px above the lower edge, at 264.8, which leaves room for
    // descenders that this text lacks.
    case 2: EXPECT_NEAR(b.minY, r.y + 20 * 0.24f, 2.5f); break;
  }
}

// Seven anchors are enough to meet each column and each row at least twice, in different
// combinations.
INSTANTIATE_TEST_SUITE_P(
    Anchors, Alignment,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                      AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                      AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::LowerRight, 2, 2},
                      AlignCase{TextAnchor::LowerCenter, 1, 2}));

TEST_F(TextDraw, LongTextWrapsAtTheRectangleWidth) {
  const std::string words = "REWARDED AD NOT LOADED, PLEASE CHECK YOUR INTERNET CONNECTION";
  Text* t = MakeText("Message", &canvas->transform(), words, 20, {0, 0}, {200, 300});
  h.Step();
  const auto wrapped = QuadsWithTexture(Atlas());
  const UiRect r = t->GetComponent<RectTransform>()->screenRect();
  std::vector<float> bottoms;
  for (const Quad2D& q : wrapped) {
    // A glyph's bitmap may reach a pixel past its pen (antialiased edge of a W or A).
    EXPECT_GE(q.rect.x, r.x - 1);
    EXPECT_LE(q.rect.x + q.rect.z, r.xMax() + 1);
    bottoms.push_back(q.rect.y);
  }
  // Lines are about 23 px apart; within a line, bottoms differ by a comma's tail at most.
  std::sort(bottoms.begin(), bottoms.end());
  int lines = bottoms.empty() ? 0 : 1;
  // On the sorted bottoms, a jump of more than 10 px means a new line: it is more than a comma's
  // tail and less than the line spacing.
  for (size_t i = 1; i < bottoms.size(); ++i) lines += bottoms[i] - bottoms[i - 1] > 10.0f ? 1 : 0;
  EXPECT_GE(lines, 4);
  const FaceMetrics& m = FontAtlas::Default()->metrics(FontStyle::Normal);
  // The first line takes ascent minus descent and each further line adds one line height, so four
  // lines make 20 * (ascent - descent) + 3 * 20 * lineHeight. The metrics are per unit of font
  // size, hence the factor 20.
  EXPECT_NEAR(t->preferredHeight(),
              20 * (m.ascent - m.descent) + static_cast<float>(lines - 1) * 20 * m.lineHeight(), 0.01f);

  // Without wrapping the same words form one line: under 25 px high, and free to run past the
  // rectangle's 200 px.
  t->wrap = false;
  h.Step();
  const Box one = GlyphBox(QuadsWithTexture(Atlas()));
  EXPECT_LT(one.maxY - one.minY, 25.0f);
  EXPECT_GT(one.maxX - one.minX, 200.0f);
  EXPECT_NEAR(t->preferredWidth(), one.maxX - one.minX, 4.0f);
}

TEST_F(TextDraw, TextScalesWithTheCanvasAndUsesALargerBake) {
  // The display grows from 1280x720 to 1920x1080, a factor of 1.5, so size 30 is drawn at 45 px.
  // The first frame's quads are copied out, so they survive the second step. The fixture's
  // destructor puts the display size back.
  MakeText("Score", &canvas->transform(), "12345", 30, {0, 0}, {400, 100});
  h.Step();
  const auto small = QuadsWithTexture(Atlas());
  Display::Set(1920, 1080);
  h.Step();
  const auto large = QuadsWithTexture(Atlas());
  ASSERT_EQ(small.size(), large.size());
  const Box a = GlyphBox(small), b = GlyphBox(large);
  EXPECT_NEAR((b.maxX - b.minX) / (a.maxX - a.minX), 1.5f, 0.05f);
  // 30 px draws from the 32 px bake, 45 px from the 64 px one: different atlas cells.
  EXPECT_NE(small[0].uv, large[0].uv);
}

class Labeller : public Behaviour {
 public:
  void OnGUI() override { Overlay::Label({10, 20, 300, 40}, "WANTED", {1, 0, 0, 1}, 16); }
};

TEST_F(TextDraw, OverlayLabelsDrawAboveEverythingFromTheTopLeft) {
  // Stretch() replaces the zero size and makes the image cover the canvas. Its quad must come
  // first in the list, followed by the six letters of the label, since later quads are drawn on
  // top.
  MakeImage("Cover", &canvas->transform(), {0, 0}, {0, 0})->GetComponent<RectTransform>()->Stretch();
  GameObject::Create("Police")->AddComponent<Labeller>();
  h.Step(2);
  const auto& quads = DrawList2D::Frame().quads();
  ASSERT_EQ(quads.size(), 1u + 6u);
  EXPECT_EQ(quads.front().texture, nullptr);
  Box b;
  for (size_t i = 1; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].texture, Atlas());
    EXPECT_EQ(quads[i].color, glm::vec4(1, 0, 0, 1));
    b.Add(quads[i]);
  }
  // The label's rectangle counts y down from the top of the screen, the quads count it up from the
  // bottom. Its top edge at 20 is therefore 720 - 20 = 700, and the glyphs must end between 694
  // and 700.
  EXPECT_NEAR(b.minX, 10, 2.0f);
  EXPECT_LE(b.maxY, 720 - 20 + 0.01f);
  EXPECT_GT(b.maxY, 720 - 20 - 6);
}

TEST_F(TextDraw, AMissingFontLogsAndDrawsNoTextButEverythingElse) {
  ui->SetFont(FontAtlas::Load("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf"));
  // The error has to be in the log already here, before a text exists or a frame is drawn.
  EXPECT_TRUE(h.log().Has(LogLevel::Error,
                          "UI font /nonexistent/DejaVuSans.ttf could not be read; no text will be drawn"));
  Text* t = MakeText("Title", &canvas->transform(), "Hello", 24, {0, 0}, {300, 50});
  MakeImage("Panel", &canvas->transform(), {0, 0}, {100, 100});
  h.Step();
  const auto& quads = DrawList2D::Frame().quads();
  ASSERT_EQ(quads.size(), 1u);
  // A null texture shows that the one remaining quad is the panel and not a glyph.
  EXPECT_EQ(quads[0].texture, nullptr);
  EXPECT_EQ(t->preferredWidth(), 0.0f);
}

struct FillCase {
  FillMethod method;
  FillOrigin origin;
  float amount;
  UiRect rect;  // the 200x100 image spans 540..740 x 310..410
  // Smallest u and v, then largest u and v. As v counts from the top, the lower half of the image
  // has v from 0.5 to 1.
  glm::vec4 uv;
  friend void PrintTo(const FillCase& f, std::ostream* os) {
    *os << (f.method == FillMethod::Horizontal ? "horizontal " : "vertical ") << f.amount;
  }
};

class Fill : public TextDraw, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, FillAmountClipsTheImageAndItsTexture) {
  Image* img = MakeImage("Bar", &canvas->transform(), {0, 0}, {200, 100});
  img->fillMethod = GetParam().method;
  img->fillOrigin = GetParam().origin;
  img->SetFillAmount(GetParam().amount);
  h.Step();
  const auto quads = QuadsWithTexture(nullptr);
  // An amount of 0 must leave no quad at all, not one of zero size, so there is nothing further to
  // compare.
  if (GetParam().rect.empty()) {
    EXPECT_TRUE(quads.empty());
    return;
  }
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(RectOf(quads[0]), GetParam().rect);
  EXPECT_EQ(quads[0].uv, GetParam().uv);
}

// From the right, 0.25 keeps the last 50 of 200 px: x starts at 740 - 50 = 690 and u at 0.75. The
// amount 1.7 is clamped and gives the same result as a full image.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Fill,
    ::testing::Values(
        FillCase{
            FillMethod::Horizontal, FillOrigin::LeftOrBottom, 0.25f, {540, 310, 50, 100}, {0, 0, 0.25f, 1}},
        FillCase{
            FillMethod::Horizontal, FillOrigin::RightOrTop, 0.25f, {690, 310, 50, 100}, {0.75f, 0, 1, 1}},
        FillCase{FillMethod::Vertical, FillOrigin::LeftOrBottom, 0.5f, {540, 310, 200, 50}, {0, 0.5f, 1, 1}},
        FillCase{FillMethod::Vertical, FillOrigin::RightOrTop, 0.5f, {540, 360, 200, 50}, {0, 0, 1, 0.5f}},
        FillCase{FillMethod::Horizontal, FillOrigin::LeftOrBottom, 1.7f, {540, 310, 200, 100}, {0, 0, 1, 1}},
        FillCase{FillMethod::Horizontal, FillOrigin::LeftOrBottom, 0.0f, {}, {}}));

TEST_F(TextDraw, RawImageShowsItsUvRectAndMirrorsWithNegativeScale) {
  RectTransform* rt = MakeRect("Promo", &canvas->transform(), {0, 0}, {100, 100});
  auto* raw = rt->gameObject().AddComponent<RawImage>();
  raw->texture = std::make_shared<Texture2D>(4, 4);
  // Here v counts from the bottom, unlike in the quads: 0.5 to 1 from the bottom becomes 0 to 0.5
  // from the top.
  raw->uvRect = {0, 0.5f, 0.5f, 0.5f};  // the picture's upper-left quarter
  h.Step();
  auto quads = QuadsWithTexture(raw->texture.get());
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].uv, glm::vec4(0, 0, 0.5f, 0.5f));
  // Mirroring swaps the two u values and leaves the rectangle with a positive width, still
  // starting at 640 - 50 = 590.
  rt->transform().SetLocalScale({-1, 1, 1});
  h.Step();
  quads = QuadsWithTexture(raw->texture.get());
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].uv, glm::vec4(0.5f, 0, 0, 0.5f));
  EXPECT_EQ(RectOf(quads[0]), (UiRect{590, 310, 100, 100}));
}

TEST(Utf8Test, DecodesAndMarksMalformedBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // A malformed byte yields one replacement character and decoding resumes at the next byte: in E2
  // 28 A1 the 28 is no continuation byte, so E2 is replaced, "(" is kept and the lone A1 is
  // replaced. The FF case is split into two literals because "a" would otherwise be read as part
  // of the hex escape.
  const Case cases[] = {
      {"A", U"A"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"\uFFFD"},
      {"\xFF"
       "a",
       U"\uFFFDa"},
      {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

TEST(FontAtlasTest, UnknownCharactersDrawAsQuestionMarks) {
  const auto atlas = FontAtlas::Default();
  ASSERT_TRUE(atlas->ok());
  EXPECT_TRUE(atlas->Has(U'\u00E9'));
  EXPECT_FALSE(atlas->Has(U'\U0001F600'));
  // The fallback shares the question mark's atlas cell, so equal uv values prove the substitution.
  EXPECT_EQ(atlas->Glyph(FontStyle::Normal, 1, U'\U0001F600').uv,
            atlas->Glyph(FontStyle::Normal, 1, U'?').uv);
  EXPECT_GT(atlas->Advance(FontStyle::Normal, U'W'), atlas->Advance(FontStyle::Normal, U'i'));
  EXPECT_GT(atlas->Advance(FontStyle::Bold, U'a'), atlas->Advance(FontStyle::Normal, U'a'));
  // The index is that of a bake at least as large as the size asked for: 33 just exceeds the 32 px
  // bake and moves on to the 64 px one. 500 exceeds that too and stays on it.
  EXPECT_EQ(atlas->SizeIndexFor(10), 0);
  EXPECT_EQ(atlas->SizeIndexFor(33), 2);
  EXPECT_EQ(atlas->SizeIndexFor(500), 2);
}

// A rounded panel: the corners keep their size however the panel stretches, shrink together on a
// panel smaller than two corners, and a partial fill shortens the shape instead of cutting it.
TEST_F(TextDraw, SlicedImageKeepsItsCornersAndShortensWithItsFill) {
  auto sprite = std::make_shared<Texture2D>(16, 16, "rounded");
  struct Case {
    glm::vec2 size;
    float fill;
    float corner;  // expected corner width in pixels
    float width;   // expected drawn width
    size_t quads;  // a middle of no width draws nothing
  };
  // A border of 4 texels at scale 1.5 makes 6 px corners. A panel 8 px wide cannot hold two of
  // them, so they shrink to 4 px, the middle column vanishes and 2 columns by 3 rows leave 6
  // quads. The height of 80 has room, so the corners stay 6 px high.
  const Case cases[] = {{{200, 80}, 1.0f, 6, 200, 9}, {{200, 80}, 0.5f, 6, 100, 9}, {{8, 80}, 1.0f, 4, 8, 6}};
  for (const Case& c : cases) {
    Image* img = MakeImage("Panel", &canvas->transform(), {0, 0}, c.size);
    img->sprite = sprite;
    img->border = {4, 4, 4, 4};
    img->borderScale = 1.5f;
    img->SetFillAmount(c.fill);
    h.Step();
    const auto quads = QuadsWithTexture(sprite.get());
    ASSERT_EQ(quads.size(), c.quads) << c.size.x;
    Box box;
    for (const Quad2D& q : quads) box.Add(q);
    EXPECT_NEAR(box.maxX - box.minX, c.width, 1e-3f);
    EXPECT_NEAR(box.maxY - box.minY, c.size.y, 1e-3f);
    // The lower-left corner shows the sprite's own lower-left border pixels, v counted from the top.
    const Quad2D& corner = quads.front();
    EXPECT_NEAR(corner.rect.z, c.corner, 1e-3f);
    EXPECT_NEAR(corner.rect.w, 6, 1e-3f);
    // The border takes 4 of 16 texels, a quarter: u from 0 to 0.25, and v from 0.75 to 1 at the
    // bottom.
    EXPECT_EQ(corner.uv, glm::vec4(0, 0.75f, 0.25f, 1));
    // The next case uses the same sprite, so a panel still present would add its quads to that
    // count.
    DestroyImmediate(&img->gameObject());
  }
}

}  // namespace
