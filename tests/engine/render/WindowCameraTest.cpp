// Runs under Xvfb (llvmpipe): several cameras, layers and render textures drawn into one window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/WindowTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Unlit, so the pixel read back is the material's colour whatever lights or shadows there are.
// That lets the tests compare against fixed RGB values.
MeshRenderer* FlatBox(const char* name, const glm::vec3& at, const glm::vec4& color, float size = 1) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->transform().SetLocalScale(glm::vec3(size));
  return go->AddComponent<MeshRenderer>(Mesh::Box(), Material::CreateUnlit(color));
}

// Clears to a flat colour instead of a sky, so a pixel that no object covers also has a known
// value. Cameras with a higher `depth` draw later, over the lower ones.
Camera* SolidCamera(const char* name, const glm::vec3& at, const glm::vec3& lookAt, float depth,
                    const glm::vec4& background) {
  Camera* c = MakeCamera(name, at, lookAt, depth);
  c->SetClearFlags(CameraClearFlags::SolidColor);
  c->SetBackgroundColor(background);
  return c;
}

// Compares channel by channel instead of summing, so one channel that is far off fails even if the
// others match. The tolerance absorbs rounding: 0.3 * 255 is 76.5, which the corner test expects
// as 77.
bool Near(const glm::ivec3& c, const glm::ivec3& want, int tolerance = 12) {
  const glm::ivec3 d = glm::abs(c - want);
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

using WindowCameras = WindowRender;

TEST_F(WindowCameras, ACornerViewportShowsItsCameraAndLeavesTheMainViewAlone) {
  SolidCamera("main", {0, 1.5f, -6}, {0, 0.5f, 0}, 0, {0, 0, 0, 1});
  FlatBox("red", {0, 0.5f, 0}, {1, 0, 0, 1}, 2);
  // This pair stands 100 units to the side, so neither camera has the other's box in view and each
  // colour identifies its camera.
  Camera* corner = SolidCamera("corner", {100, 0.5f, -4}, {100, 0.5f, 0}, 1, {0, 0.3f, 0, 1});
  corner->SetRect({0.75f, 0.75f, 0.25f, 0.25f});
  FlatBox("blue", {100, 0.5f, 0}, {0, 0, 1, 1});

  corner->SetEnabled(false);
  const CapturedImage alone = Capture();
  corner->SetEnabled(true);
  const CapturedImage both = Capture();
  ASSERT_FALSE(both.empty());
  WritePng(std::filesystem::current_path() / "render_corner_viewport_test.png", both);

  // The rect covers x from 960 to 1280 and y from 540 to 720, with y counted upwards. Its centre
  // is (1120, 630), and (980, 550) lies just inside its inner corner, away from the box.
  EXPECT_TRUE(Near(At(both, {1120, 630, 0}), {0, 0, 255})) << "the corner shows its own camera's box";
  EXPECT_TRUE(Near(At(both, {980, 550, 0}), {0, 77, 0})) << "and its own background";
  EXPECT_TRUE(Near(At(both, {640, 360, 0}), {255, 0, 0})) << "the main view keeps its box";
  int differing = 0;
  // Samples every 24th pixel in both directions and demands exact equality, since both captures
  // show the same main scene.
  for (int y = 4; y < 720; y += 24) {
    for (int x = 4; x < 1280; x += 24) {
      if (x >= 956 && y >= 536) continue;  // the corner rect, give or take a pixel
      if (At(alone, {x, y, 0}) != At(both, {x, y, 0})) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "outside its rect the corner camera changes nothing";
}

TEST_F(WindowCameras, AnObjectOnAMapLayerShowsInTheMapAndNotInTheMainView) {
  constexpr int kMapLayer = 9;
  Camera* main = SolidCamera("main", {0, 8, -10}, {0, 0, 0}, 0, {0, 0, 0, 1});
  // Only the main camera drops the marker's layer. The map camera keeps it, which is also why the
  // marker counts as visible at the end.
  main->SetCullingMask(~(1u << kMapLayer));
  Camera* map = MakeMapCamera("map", {0, 40, 0}, 10, 1);
  map->SetClearFlags(CameraClearFlags::SolidColor);
  map->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});
  map->SetRect({0, 0, 0.3f, 0.3f});
  // The big map's half turn: a negative size.
  map->SetOrthographicSize(-10);
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<MeshRenderer>(Mesh::Plane(40), Material::CreateUnlit({1, 1, 1, 1}));
  MeshRenderer* marker = FlatBox("marker", {0, 1, 0}, {1, 1, 0, 1}, 3);
  marker->gameObject().SetLayer(kMapLayer);
  // North of the player; with the half turn it shows below the marker in the map.
  FlatBox("north", {0, 0.5f, 6}, {0, 0, 1, 1}, 2);

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  WritePng(std::filesystem::current_path() / "render_map_layer_test.png", image);
  const glm::vec3 inMap = map->WorldToScreenPoint({0, 2, 0});
  EXPECT_TRUE(Near(At(image, inMap), {255, 255, 0})) << "the map shows the marker";
  const glm::vec3 northInMap = map->WorldToScreenPoint({0, 1, 6});
  EXPECT_LT(northInMap.y, inMap.y) << "a negative size turns the map";
  EXPECT_TRUE(Near(At(image, northInMap), {0, 0, 255})) << "the map shows what lies north, turned";
  // This point is inside the marker, so a marker drawn by mistake would show yellow here. With the
  // marker left out, the line of sight from (0, 8, -10) runs on and meets the white ground at
  // about z = 4.3, before the blue box centred at z = 6.
  const glm::vec3 inMain = main->WorldToScreenPoint({0, 2.4f, 0});
  EXPECT_TRUE(Near(At(image, inMain), {255, 255, 255})) << "the main view shows the ground, no marker";
  EXPECT_TRUE(marker->isVisible());
}

TEST_F(WindowCameras, ARenderTextureShowsInARawImageTheRightWayUp) {
  UiSystem::Install(h.engine());
  SolidCamera("main", {0, 0, -5}, {0, 0, 0}, 0, {0, 0, 0.4f, 1});
  auto texture = std::make_shared<RenderTexture>(256, 256, "minimap");
  // With a target texture set, this camera draws into the texture and not into the window. It
  // stands 200 units aside, so the main view shows the yellow box only through the RawImage.
  Camera* eye = SolidCamera("eye", {200, 0, -5}, {200, 0, 0}, 0, {0, 0, 0, 1});
  eye->SetTargetTexture(texture);
  // High in the picture: shown upside down it would land in the lower half.
  FlatBox("yellow", {200, 1.2f, 0}, {1, 1, 0, 1});

  Canvas* canvas = MakeCanvas("Hud", CanvasOrder::Hud);
  RectTransform* rt = MakeRect("MiniMap", &canvas->transform(), {0, 0}, {256, 256});
  rt->gameObject().AddComponent<RawImage>()->texture = texture;

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  WritePng(std::filesystem::current_path() / "render_texture_raw_image_test.png", image);
  // The image is centred on (640, 360), and the two probes lie 53 pixels above and below that. An
  // upside-down picture would swap them and fail both checks.
  EXPECT_TRUE(Near(At(image, {640, 413, 0}), {255, 255, 0})) << "the box in the upper half";
  EXPECT_TRUE(Near(At(image, {640, 307, 0}), {0, 0, 0})) << "the camera's background below it";
  EXPECT_TRUE(Near(At(image, {300, 360, 0}), {0, 0, 102})) << "the main view around the image";
  EXPECT_NE(texture->nativeTexture(), 0u);
}

}  // namespace

namespace {

// Objects sharing a mesh and a material cost one instanced draw however many there are; an
// object with its own copy of the mesh (a dented car) costs exactly one more.
TEST_F(WindowCameras, SharedMeshesDrawInOneCallAndAMeshCopyInOneMore) {
  Camera* cam = MakeCamera("eye", {0, 20, -30}, {0, 0, 0});
  // A solid clear leaves out the sky's own draw call, so the count below belongs to the cars
  // alone.
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  auto mesh = Mesh::Box();
  auto paint = Material::CreateUnlit({0.8f, 0.2f, 0.2f, 1});
  std::vector<MeshRenderer*> cars;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("car");
    // Eight cars to a row and five rows, 3 units apart: x runs from -12 to 9 and z from 0 to 12,
    // so all 40 are in view.
    go->transform().SetPosition({static_cast<float>(i % 8) * 3 - 12, 0.5f, static_cast<float>(i / 8) * 3});
    cars.push_back(go->AddComponent<MeshRenderer>(mesh, paint));
  }
  h.Step(2);
  const int shared = rs.lastFrame().drawCalls;
  EXPECT_EQ(rs.lastFrame().drawn, 40);
  EXPECT_EQ(shared, 1);

  // The vertices are changed on a clone because the other 39 cars still share the original. They
  // remain one instanced draw and the dented car adds the second.
  auto dented = mesh->Clone();
  auto vertices = dented->vertices();
  vertices[0].y -= 0.2f;
  dented->SetVertices(vertices);
  cars[7]->SetMesh(dented);
  h.Step(2);
  EXPECT_EQ(rs.lastFrame().drawCalls, shared + 1);
}

}  // namespace
