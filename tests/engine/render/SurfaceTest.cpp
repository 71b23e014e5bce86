// Ground layers and grass as the renderer is handed them: swapping layers or the grass material
// (summer to snow) must change what would be drawn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Display.h"
#include "engine/core/Texture2D.h"
#include "engine/harness/Harness.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/InstallRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Makes an opaque 4x4 texture of one colour. Each call returns a separate object, so the layer
// checks can tell textures apart by pointer, whatever their pixels hold.
std::shared_ptr<Texture2D> Solid(uint8_t r, uint8_t g, uint8_t b, const char* name) {
  auto t = std::make_shared<Texture2D>(4, 4, name);
  t->Fill(r, g, b, 255);
  return t;
}

class SurfaceTest : public ::testing::Test {
 protected:
  // Null mode still plans a view on each step, and the tests read that plan through
  // `rs.lastView()`. Display size and camera are set here because nothing is planned without a
  // camera to look through.
  SurfaceTest() : rs(InstallRender(h.engine(), RenderMode::Null)) {
    Display::Set(1280, 720);
    MakeCamera("eye", {0, 20, -40}, {0, 0, 0});
  }
  // The drawn item of `r`'s mesh, or null.
  const RenderItem* Drawn(const Mesh* mesh) const {
    // The result points into the last view's own list, so the tests look it up again after a step
    // instead of keeping the old pointer.
    for (const RenderItem& i : rs.lastView().opaque)
      if (i.mesh == mesh) return &i;
    return nullptr;
  }
  // Must stay declared above `rs`: members initialise in declaration order, and `rs` is bound from
  // `h.engine()`.
  Harness h;
  RenderSystem& rs;
};

TEST_F(SurfaceTest, TerrainLayersReachTheDrawnMaterialAndSwapAtRunTime) {
  auto* terrain = GameObject::Create("ground")->AddComponent<TerrainRenderer>(40.0f, 8);
  auto grass = Solid(40, 160, 40, "grass"), earth = Solid(120, 80, 40, "earth");
  auto snow = Solid(240, 240, 250, "snow"), ice = Solid(180, 200, 230, "ice");
  // The second number is a tile size in world units, and the material receives its reciprocal: 4
  // becomes 0.25 in `_LayerScale.x`, 10 becomes 0.1 in `.y`.
  terrain->SetLayers({{grass, 4}, {earth, 10}});
  h.Step();
  const RenderItem* item = Drawn(&terrain->mesh());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->material->GetFloat("_LayerCount"), 2);
  EXPECT_EQ(item->material->GetTexture("_Layer0"), grass);
  EXPECT_EQ(item->material->GetTexture("_Layer1"), earth);
  EXPECT_FLOAT_EQ(item->material->GetVector("_LayerScale").x, 0.25f);
  EXPECT_FLOAT_EQ(item->material->GetVector("_LayerScale").y, 0.1f);

  // The snow swap: one new list, one texture per existing layer.
  TerrainLayers winter = terrain->layers();
  const std::shared_ptr<Texture2D> textures[] = {snow, ice};
  // Only the textures change in the copied list, so the tile size of 10 travels along and the
  // scale is still 0.1 after the swap.
  for (size_t i = 0; i < winter.size(); ++i) winter[i].texture = textures[i];
  terrain->SetLayers(winter);
  h.Step();
  item = Drawn(&terrain->mesh());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->material->GetTexture("_Layer0"), snow);
  EXPECT_EQ(item->material->GetTexture("_Layer1"), ice);
  EXPECT_FLOAT_EQ(item->material->GetVector("_LayerScale").y, 0.1f) << "tiling kept";

  EXPECT_TRUE(terrain->SetLayer(0, grass));
  h.Step();
  EXPECT_EQ(Drawn(&terrain->mesh())->material->GetTexture("_Layer0"), grass);
  // With two layers the valid indices are 0 and 1. Index 2 is refused with false and a log line;
  // it does not append a layer.
  EXPECT_FALSE(terrain->SetLayer(2, snow));
  EXPECT_TRUE(h.log().HasFragment("layer 2 does not exist"));

  // Five layers are cut down to four rather than rejected.
  TerrainLayers tooMany(5, TerrainLayer{snow, 1});
  terrain->SetLayers(tooMany);
  EXPECT_EQ(terrain->layers().size(), 4u);
}

TEST_F(SurfaceTest, SplatMapWeightsAndHeightsShapeTheGrid) {
  // Two cells a side give 3 x 3 vertices, 5 units apart and stored row by row: 4 is the centre, 3
  // and 5 are the west and east ends of the middle row.
  auto* terrain = GameObject::Create("ground")->AddComponent<TerrainRenderer>(10.0f, 2);
  terrain->transform().SetPosition({100, 5, 0});
  // Left column layer 0 (red), right column layer 1 (green).
  auto splat = std::make_shared<Texture2D>(2, 1, "splat");
  auto& px = splat->mutablePixels();
  px = {255, 0, 0, 0, 0, 255, 0, 0};
  terrain->SetSplatMap(splat);
  // The grid needs exactly nine heights, so a list of three is refused.
  EXPECT_FALSE(terrain->SetHeights({1, 2, 3}));
  ASSERT_TRUE(terrain->SetHeights({0, 0, 0, 0, 2, 0, 0, 0, 0}));
  const Mesh& m = terrain->mesh();
  ASSERT_EQ(m.vertexCount(), 9u);
  EXPECT_EQ(m.colors()[3], glm::vec4(1, 0, 0, 0)) << "west edge";
  EXPECT_EQ(m.colors()[5], glm::vec4(0, 1, 0, 0)) << "east edge";
  EXPECT_NEAR(m.colors()[4].r, 0.5f, 0.01f);
  EXPECT_GT(m.normals()[4].y, 0.99f) << "a peak's own normal points up";
  EXPECT_GT(m.normals()[0].y, 0.0f) << "faces point up (clockwise from above)";
  // Heights are in world space, so the terrain's y of 5 is added: the peak gives 5 + 2 = 7, and
  // halfway to the flat east edge gives 5 + 1 = 6. A point far outside the grid still answers 5.
  struct Case {
    float x, z, height;
  } cases[] = {{100, 0, 7}, {102.5f, 0, 6}, {105, 5, 5}, {200, 0, 5}};
  for (const Case& c : cases) EXPECT_NEAR(terrain->HeightAt(c.x, c.z), c.height, 1e-4f) << c.x << "," << c.z;
  EXPECT_NEAR(terrain->bounds().max().y, 7, 1e-4f);

  // Repainting the splat map reweights the grid.
  splat->mutablePixels()[0] = 0;
  splat->mutablePixels()[2] = 255;
  // No new SetSplatMap() or step is needed: asking for the mesh again is enough to pick up the
  // edited pixels.
  EXPECT_EQ(terrain->mesh().colors()[3], glm::vec4(0, 0, 1, 0));
}

TEST_F(SurfaceTest, GrassIsScatteredRepeatablyAndItsMaterialSwaps) {
  GrassSettings s;
  s.area = {10, 6};
  s.count = 300;
  s.seed = 3;
  s.minHeight = 0.4f;
  s.maxHeight = 0.9f;
  auto* field = GameObject::Create("grass")->AddComponent<GrassRenderer>(s);
  auto* twin = GameObject::Create("twin")->AddComponent<GrassRenderer>(s);
  ASSERT_EQ(field->bladeCount(), 300);
  for (int i = 0; i < field->bladeCount(); ++i) {
    const GrassBlade& b = field->blades()[static_cast<size_t>(i)];
    // Equal settings, seed included, must scatter equal positions. The area is centred on the
    // object, so 10 x 6 allows x within 5 and z within 3 of it.
    EXPECT_EQ(b.position, twin->blades()[static_cast<size_t>(i)].position);
    EXPECT_LE(std::abs(b.position.x), 5.0f);
    EXPECT_LE(std::abs(b.position.z), 3.0f);
    EXPECT_GE(b.height, 0.4f);
    EXPECT_LE(b.height, 0.9f);
  }
  // From here on only `field` supplies blades, so the count is 300 and not 600, and the first
  // opaque item is one of its blades.
  twin->gameObject().SetActive(false);
  EXPECT_FALSE(field->sharedMaterial()->cullBackFaces());

  h.Step();
  auto count = [&](const Material* m) {
    int n = 0;
    for (const RenderItem& i : rs.lastView().opaque)
      n += i.mesh == GrassRenderer::BladeMesh().get() && i.material == m;
    return n;
  };
  EXPECT_EQ(count(field->sharedMaterial().get()), 300);
  // Copied by value, because later steps replace the view it is read from.
  const glm::mat4 first = rs.lastView().opaque.front().model;

  auto snowGrass = GrassRenderer::CreateMaterial({0.9f, 0.92f, 0.95f, 1});
  // Holding the old material keeps it alive after the swap, so counting items by its address stays
  // meaningful.
  auto green = field->sharedMaterial();
  field->SetMaterial(snowGrass);
  h.StepGameSeconds(0.5);
  EXPECT_EQ(count(snowGrass.get()), 300);
  EXPECT_EQ(count(green.get()), 0);
  EXPECT_NE(rs.lastView().opaque.front().model, first) << "the blades sway with time";

  // A paused game holds them still.
  h.SetTimeScale(0);
  h.Step();
  const glm::mat4 paused = rs.lastView().opaque.front().model;
  // Ten further steps must leave the matrix exactly equal, which shows that the sway follows
  // scaled game time and not the number of frames.
  h.Step(10);
  EXPECT_EQ(rs.lastView().opaque.front().model, paused);

  // Scattered on a ground: the roots follow its height.
  GrassSettings onHill = s;
  onHill.ground = [](float x, float) { return x * 0.5f + 2; };
  field->SetSettings(onHill);
  // SetSettings() scatters again at once, with no step between. A blade at x = 4 must root at 4 *
  // 0.5 + 2 = 4.
  for (const GrassBlade& b : field->blades()) EXPECT_NEAR(b.position.y, b.position.x * 0.5f + 2, 1e-4f);
}

}  // namespace
