/*
 * Checks how BuildBatches turns a list of 2D quads into one vertex list plus batches that each
 * cover a run of it. The first test feeds quads that differ in texture and clip and compares the
 * vertex count of each batch. The second looks inside a single quad, at its corners, texture
 * coordinates and scissor rectangle. Quad order has to survive, since later quads are drawn over
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/platform/Batch2D.h"

using namespace engine;

namespace {

// A picture only the GPU holds, as a camera's render texture is.
struct GpuPicture : Texture2D {
  // The name 0 stands for a target nothing has been drawn into yet; the cases below use both 7 and
  // 0.
  explicit GpuPicture(unsigned name) : Texture2D(64, 64, "target", GpuOnly{}) { SetNativeTexture(name); }
};

TEST(Batch2DTest, BatchesSplitOnlyWhereTextureOrClipChanges) {
  Texture2D atlas(4, 4), picture(2, 2), empty, shortPixels(4, 4);
  // Leaves eight elements, too few for the sixteen pixels of a 4 by 4 picture, so the texture is
  // incomplete although its size is not zero.
  shortPixels.mutablePixels().resize(8);
  const GpuPicture drawn(7), notDrawnYet(0);
  // A negative size means no clipping, unlike a zero size, which hides the quad.
  const glm::vec4 none{0, 0, -1, -1};
  const glm::vec4 clipA{10, 10, 100, 50};
  // The edges are 10.2, 9.9, 110.2 and 60, which round to clipA's 10, 10, 110 and 60.
  const glm::vec4 clipANoise{10.2f, 9.9f, 100, 50.1f};  // rounds to the same pixels as clipA
  auto q = [](const Texture2D* t, glm::vec4 clip) {
    return Quad2D{{0, 0, 8, 8}, {0, 0, 1, 1}, {1, 1, 1, 1}, t, clip};
  };

  struct Case {
    const char* name;
    std::vector<Quad2D> quads;
    std::vector<uint32_t> batchVertexCounts;
  };
  // A drawn quad is two triangles, six vertices, so 18 means three quads in one batch. A skipped
  // quad does not split its neighbours: the hidden one between two plain quads leaves a single
  // batch of 12.
  const std::vector<Case> cases = {
      {"plain rectangles share one batch", {q(nullptr, none), q(nullptr, none), q(nullptr, none)}, {18}},
      {"texture change splits",
       {q(nullptr, none), q(&atlas, none), q(&atlas, none), q(nullptr, none)},
       {6, 12, 6}},
      {"clip change splits",
       {q(&atlas, none), q(&atlas, clipA), q(&atlas, clipA), q(&atlas, none)},
       {6, 12, 6}},
      {"clip rounding noise does not split", {q(&atlas, clipA), q(&atlas, clipANoise)}, {12}},
      {"two textures alternate", {q(&atlas, none), q(&picture, none), q(&atlas, none)}, {6, 6, 6}},
      {"textures without a whole picture draw as plain colour",
       {q(nullptr, none), q(&empty, none), q(&shortPixels, none)},
       {18}},
      {"a render texture draws as a texture once drawn into, not at all before",
       {q(nullptr, none), q(&drawn, none), q(&notDrawnYet, none), q(nullptr, none)},
       {6, 6, 6}},
      {"empty clip hides the quad", {q(nullptr, none), q(nullptr, {5, 5, 0, 10}), q(nullptr, none)}, {12}},
      {"sizeless quads are skipped", {Quad2D{{0, 0, 0, 5}}, Quad2D{{0, 0, 5, -1}}}, {}},
  };
  // One output serves all the cases, so BuildBatches has to clear the previous result.
  Batches2D out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildBatches(c.quads, out);
    std::vector<uint32_t> counts;
    uint32_t next = 0;
    for (const Batch2D& b : out.batches) {
      EXPECT_EQ(b.firstVertex, next);  // batches tile the vertex list in order
      next += b.vertexCount;
      counts.push_back(b.vertexCount);
    }
    EXPECT_EQ(counts, c.batchVertexCounts);
    EXPECT_EQ(out.vertices.size(), next);
  }
}

TEST(Batch2DTest, TopEdgeShowsTheTextureTopAndClipsRoundToPixels) {
  Texture2D t(2, 2);
  // The first four numbers are position and size, so the corners lie at x 10 and 40, y 20 and 60.
  const Quad2D quad{
      {10, 20, 30, 40}, {0.25f, 0.0f, 0.75f, 0.5f}, {1, 0, 0, 0.5f}, &t, {0.4f, 1.6f, 10.2f, 20.5f}};
  Batches2D out;
  BuildBatches(std::span(&quad, 1), out);
  ASSERT_EQ(out.vertices.size(), 6u);
  for (const Vertex2D& v : out.vertices) {
    EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 0.5f));
    // Bottom edge (y = 20) samples v1, the top edge (y = 60) v0; left u0, right u1.
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y == 20 ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x == 10 ? 0.25f : 0.75f);
    EXPECT_TRUE(v.position.x == 10 || v.position.x == 40);
    EXPECT_TRUE(v.position.y == 20 || v.position.y == 60);
  }
  ASSERT_EQ(out.batches.size(), 1u);
  // Edges are rounded, not sizes: the right edge is 0.4 + 10.2 = 10.6, which becomes 11, while
  // rounding the width alone would give 10.
  EXPECT_EQ(out.batches[0].scissor, (ScissorRect{true, {0, 2, 11, 20}}));  // edges 0..11 x 2..22
  EXPECT_FALSE(ScissorFromClip({0, 0, -1, -1}).enabled);
}

}  // namespace
