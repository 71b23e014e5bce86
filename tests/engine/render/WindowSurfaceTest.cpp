// Runs under Xvfb (llvmpipe): the city's surfaces and night lights, read back from the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/WindowTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

bool Near(const glm::ivec3& c, const glm::ivec3& want, int tolerance = 14) {
  const glm::ivec3 d = glm::abs(c - want);
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

std::string Show(const glm::ivec3& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

MeshRenderer* Place(const char* name, const glm::vec3& at, const glm::vec3& size,
                    std::shared_ptr<Material> m) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->transform().SetLocalScale(size);
  return go->AddComponent<MeshRenderer>(Mesh::Box(), std::move(m));
}

// 8x8, white and black blocks of 4x4 texels.
std::shared_ptr<Texture2D> Checker() {
  auto t = std::make_shared<Texture2D>(8, 8);
  auto& px = t->mutablePixels();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint8_t v = ((x / 4) + (y / 4)) % 2 == 0 ? 255 : 0;
      for (int c = 0; c < 3; ++c) px[static_cast<size_t>((y * 8 + x) * 4 + c)] = v;
      px[static_cast<size_t>((y * 8 + x) * 4 + 3)] = 255;
    }
  return t;
}

// Left half see-through, right half white, cut at half alpha.
std::shared_ptr<Material> HalfCutOut(std::shared_ptr<Material> m) {
  auto halves = std::make_shared<Texture2D>(2, 1);
  halves->mutablePixels() = {255, 255, 255, 0, 255, 255, 255, 255};
  m->SetMainTexture(halves);
  m->SetAlphaCutoff(0.5f);
  return m;
}

Camera* FrontCamera() {
  Camera* cam = MakeCamera("eye", {0, 0, -10}, {0, 0, 0});
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0, 0, 0, 1});
  return cam;
}

using WindowSurfaces = WindowRender;

TEST_F(WindowSurfaces, TilingCutoutGlassAndEmissionDrawAsMaterialsSay) {
  Camera* cam = FrontCamera();
  RenderSettings::SetAmbientLight(glm::vec3(0));
  // One texture repeat per metre of world on two boxes of different sizes: the pattern lines up.
  auto tiled = Material::CreateUnlit({1, 1, 1, 1});
  tiled->SetMainTexture(Checker());
  tiled->SetWorldTileSize(1);
  Place("wide", {-5, 0, 0}, {4, 4, 1}, tiled);
  Place("narrow", {-1, 2, 0}, {2, 2, 1}, tiled);
  Place("leaf", {5, 2.5f, 0}, {2, 2, 0.1f}, HalfCutOut(Material::CreateUnlit({1, 1, 1, 1})));
  // Blue glass in front of red glass, listed near first so only sorting puts the red behind.
  Place("near glass", {5, -2.5f, 1}, {2, 2, 0.1f}, Material::CreateUnlit({0, 0, 1, 0.5f}, BlendMode::Alpha));
  Place("far glass", {5, -2.5f, 2}, {2, 2, 0.1f}, Material::CreateUnlit({1, 0, 0, 0.5f}, BlendMode::Alpha));
  // Black paint, no light at all: only its own light shows.
  auto lamp = Material::CreateLit({0, 0, 0, 1});
  lamp->SetEmission({1, 0.5f, 0});
  MeshRenderer* lampBox = Place("lamp", {0, -3, 0}, {1.5f, 1.5f, 1}, lamp);
  Place("dark", {2, -3, 0}, {1.5f, 1.5f, 1}, Material::CreateLit({1, 1, 1, 1}));
  // Vertex colours tint a white material: a painted prop without a material of its own.
  MeshRenderer* painted = Place("painted", {-4, -3, 0}, {1.5f, 1.5f, 1}, Material::CreateUnlit({1, 1, 1, 1}));
  auto paintedMesh = Mesh::Box();
  paintedMesh->SetColors(std::vector<glm::vec4>(paintedMesh->vertexCount(), glm::vec4(0, 0.5f, 1, 1)));
  painted->SetMesh(paintedMesh);

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  WritePng(std::filesystem::current_path() / "render_surfaces_test.png", image);
  auto at = [&](float x, float y) { return At(image, cam->WorldToScreenPoint({x, y, -0.6f})); };

  // Block centres sit a quarter metre into each half-metre block; the picture's top rows are at
  // the top of each metre.
  for (float x : {-6.75f, -5.75f, -4.75f, -0.75f}) {
    EXPECT_TRUE(Near(at(x, 1.25f), {0, 0, 0})) << "at " << x << ": " << Show(at(x, 1.25f));
    EXPECT_TRUE(Near(at(x + 0.5f, 1.25f), {255, 255, 255}))
        << "at " << x + 0.5f << ": " << Show(at(x + 0.5f, 1.25f));
    EXPECT_TRUE(Near(at(x, 1.75f), {255, 255, 255})) << "at " << x << ", one block up";
  }
  const glm::ivec3 left = at(4.5f, 2.5f), right = at(5.5f, 2.5f);
  EXPECT_NE(Near(left, {0, 0, 0}), Near(right, {0, 0, 0}))
      << "one half cut out, the other drawn: " << Show(left) << " / " << Show(right);
  EXPECT_TRUE(Near(left, {255, 255, 255}) || Near(right, {255, 255, 255}));
  // Blue over red over black, each half covering: 0.5 blue + 0.25 red.
  EXPECT_TRUE(Near(at(5, -2.5f), {64, 0, 128})) << "glass " << Show(at(5, -2.5f));
  EXPECT_TRUE(Near(at(0, -3), {255, 128, 0})) << "emission " << Show(at(0, -3));
  EXPECT_TRUE(Near(at(2, -3), {0, 0, 0})) << "no light, no emission " << Show(at(2, -3));
  EXPECT_TRUE(Near(at(-4, -3), {0, 128, 255})) << "vertex colours " << Show(at(-4, -3));

  // Swapped at run time, as the environment behaviours do.
  lampBox->SetSharedMaterial(Material::CreateUnlit({0, 1, 0, 1}));
  const CapturedImage swapped = Capture();
  EXPECT_TRUE(Near(At(swapped, cam->WorldToScreenPoint({0, -3, -0.6f})), {0, 255, 0}));
}

TEST_F(WindowSurfaces, PointAndSpotLightsLightTheirPatchOfANightStreet) {
  Camera* cam = MakeCamera("eye", {0, 14, -10}, {0, 0, 0});
  RenderSettings::SetSkybox(Material::CreateSky({0.01f, 0.01f, 0.04f, 1}, {0.05f, 0.05f, 0.1f, 1}));
  RenderSettings::SetAmbientLight(glm::vec3(0.03f));
  GameObject* ground = GameObject::Create("street");
  ground->AddComponent<MeshRenderer>(Mesh::Plane(40), Material::CreateLit({0.8f, 0.8f, 0.8f, 1}));
  GameObject* lamp = GameObject::Create("street lamp");
  lamp->transform().SetPosition({-5, 1.5f, 0});
  Light* point = lamp->AddComponent<Light>();
  point->SetType(LightType::Point);
  point->SetColor({1, 0.8f, 0.5f, 1});
  point->SetIntensity(2);
  point->SetRange(5);
  GameObject* beam = GameObject::Create("headlight");
  beam->transform().SetPosition({5, 4, 0});
  beam->transform().LookAt({5, 0, 0});
  Light* spot = beam->AddComponent<Light>();
  spot->SetType(LightType::Spot);
  spot->SetSpotAngle(40);
  spot->SetIntensity(2);
  spot->SetRange(10);

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  WritePng(std::filesystem::current_path() / "render_night_lights_test.png", image);
  auto ground_at = [&](float x, float z) { return At(image, cam->WorldToScreenPoint({x, 0, z})); };
  const glm::ivec3 underLamp = ground_at(-5, 0), inBeam = ground_at(5, 0);
  const glm::ivec3 beside = ground_at(5, 3.5f), between = ground_at(0, 0), far = ground_at(0, 8);
  EXPECT_GT(Brightness(underLamp), 300) << Show(underLamp);
  EXPECT_GT(underLamp.r, underLamp.b + 40) << "the lamp's warm light";
  EXPECT_GT(Brightness(inBeam), 300) << Show(inBeam);
  for (const glm::ivec3& dark : {beside, between, far})
    EXPECT_LT(Brightness(dark), 60) << "outside every light: " << Show(dark);

  point->SetEnabled(false);
  EXPECT_LT(Brightness(At(Capture(), cam->WorldToScreenPoint({-5, 0, 0}))), 60) << "the lamp switched off";
}

TEST_F(WindowSurfaces, FogHidesTheFarAndLeavesTheNear) {
  Camera* cam = MakeCamera("eye", {0, 1, -2}, {0, 1, 10});
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  RenderSettings::SetFog({true, {0.2f, 0.4f, 0.6f}, 10, 30});
  // Placed so that none hides another from the camera.
  Place("near", {-2, 1, 4}, {1, 1, 1}, Material::CreateUnlit({1, 1, 1, 1}));
  Place("middle", {3, 1, 20}, {2, 2, 2}, Material::CreateUnlit({1, 1, 1, 1}));
  Place("far", {-8, 4, 50}, {6, 6, 6}, Material::CreateUnlit({1, 1, 1, 1}));

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  const glm::ivec3 near = At(image, cam->WorldToScreenPoint({-2, 1, 3.5f}));
  const glm::ivec3 middle = At(image, cam->WorldToScreenPoint({3, 1, 19}));
  const glm::ivec3 far = At(image, cam->WorldToScreenPoint({-8, 4, 47}));
  EXPECT_TRUE(Near(near, {255, 255, 255})) << Show(near);
  EXPECT_TRUE(Near(far, {51, 102, 153})) << Show(far);
  EXPECT_GT(middle.r, 90) << "half way into the fog, half white: " << Show(middle);
  EXPECT_LT(middle.r, 210) << Show(middle);
}

}  // namespace

namespace {

// The settled casters' map is kept while they stand still; a caster that moves is drawn over it
// each frame. Each shadow must stay under its own roof through all of it.
TEST_F(WindowSurfaces, ShadowsStayUnderStillRoofsAndFollowAMovingOne) {
  QualitySettings::SetQualityLevel(QualitySettings::High);
  Camera* cam = MakeCamera("eye", {0, 12, -12}, {0, 0, 0});
  RenderSettings::SetAmbientLight(glm::vec3(0.2f));
  GameObject* sun = GameObject::Create("sun");
  sun->transform().LookAt(glm::vec3(0, -1, 0));
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<MeshRenderer>(Mesh::Plane(40), Material::CreateLit({0.8f, 0.8f, 0.8f, 1}));
  // Roofs on legs: their shadows fall on open ground beneath them.
  Place("still roof", {-5, 3, 0}, {3, 0.3f, 3}, Material::CreateLit({0.9f, 0.3f, 0.2f, 1}));
  MeshRenderer* roof = Place("roof", {5, 3, 0}, {3, 0.3f, 3}, Material::CreateLit({0.2f, 0.3f, 0.9f, 1}));
  auto groundAt = [&](const CapturedImage& image, float x, float z = 0) {
    return Brightness(At(image, cam->WorldToScreenPoint({x, 0, z})));
  };

  // A cut-out awning: only its drawn half casts.
  Place("awning", {0, 3, 6}, {4, 0.1f, 2}, HalfCutOut(Material::CreateLit({1, 1, 1, 1})));

  h.Step(40);
  {
    const CapturedImage image = Capture();
    const int left = groundAt(image, -1, 6), right = groundAt(image, 1, 6);
    EXPECT_GT(std::abs(left - right), 150)
        << "one half of the awning casts, the other not: " << left << " / " << right;
  }
  for (int round = 0; round < 2; ++round) {
    const CapturedImage image = Capture();
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(rs.lastShadow().moving.empty()) << "everything has settled";
    EXPECT_LT(groundAt(image, -5) + 150, groundAt(image, 0)) << "round " << round;
    EXPECT_LT(groundAt(image, 5) + 150, groundAt(image, 0)) << "round " << round;
  }

  for (int i = 0; i <= 10; ++i) {
    roof->transform().SetPosition({5 - 0.5f * static_cast<float>(i), 3, 0});
    h.Step();
  }
  platform.presenter->RequestCapture();
  roof->transform().SetPosition({0, 3, 0.01f});  // still moving in the captured frame
  h.Step();
  ASSERT_TRUE(platform.presenter->lastCapture());
  const CapturedImage& moving = *platform.presenter->lastCapture();
  EXPECT_EQ(rs.lastShadow().moving.size(), 1u);
  EXPECT_FALSE(rs.lastShadow().casters.empty());
  EXPECT_LT(groundAt(moving, 0) + 150, groundAt(moving, 5)) << "the moving roof's shadow came along";
  EXPECT_LT(groundAt(moving, -5) + 150, groundAt(moving, 5)) << "the still roof keeps its shadow";
}

}  // namespace

namespace {

// A street of textured, coloured and turned parts looks the same merged into static batches (drawn
// from the pool of fixed meshes) as it did drawn one by one, and takes fewer draws.
TEST_F(WindowSurfaces, StaticBatchesDrawTheSamePicture) {
  QualitySettings::SetQualityLevel(QualitySettings::High);
  MakeCamera("eye", {-6, 5, -14}, {2, 1, 6});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  auto walls = Material::CreateLit({1, 0.8f, 0.6f, 1});
  walls->SetMainTexture(Checker());
  walls->SetWorldTileSize(2);
  auto trim = Material::CreateLit({0.2f, 0.5f, 0.9f, 1});
  std::vector<MeshRenderer*> parts;
  parts.push_back(
      Place("ground", {0, -0.05f, 8}, {40, 0.1f, 40}, Material::CreateLit({0.45f, 0.5f, 0.45f, 1})));
  for (int i = 0; i < 12; ++i) {
    const float fi = static_cast<float>(i);
    MeshRenderer* r = MakeBox("part", {std::fmod(fi * 3.7f, 12) - 6, 0.6f + 0.2f * fi, fi * 1.6f});
    r->transform().SetEulerAngles({0, fi * 23, i % 3 == 0 ? 15.0f : 0.0f});
    // Every fourth part mirrored: drawn one by one or merged, its faces still face out.
    r->transform().SetLocalScale({1 + 0.3f * fi, 1.2f, i % 4 == 0 ? -1.0f : 1.0f});
    r->SetSharedMaterial(i % 2 ? walls : trim);
    parts.push_back(r);
  }
  const CapturedImage before = Capture();
  const int drawsBefore = rs.lastFrame().drawn;
  ASSERT_FALSE(before.empty());
  EXPECT_GE(rs.lastFrame().meshBinds, 13) << "each part its own vertex array";

  CombineStatic(parts, nullptr, 8);
  const CapturedImage after = Capture();
  ASSERT_FALSE(after.empty());
  EXPECT_LT(rs.lastFrame().drawn, drawsBefore);
  EXPECT_GT(rs.lastFrame().drawCalls, 2);
  // The batches share the pool of fixed meshes: one vertex array for all their draws (and the sky's).
  EXPECT_LE(rs.lastFrame().meshBinds, 2);
  int differing = 0, samples = 0;
  for (int y = 0; y < 720; y += 6) {
    for (int x = 0; x < 1280; x += 6) {
      ++samples;
      if (!Near(At(before, {x, y, 0}), At(after, {x, y, 0}), 10)) ++differing;
    }
  }
  // Edges may fall a pixel differently; the picture may not change.
  EXPECT_LT(differing, samples / 200) << differing << " of " << samples << " samples differ";
}

// The pool of fixed meshes grows on the GPU when a large one arrives: what it held before is copied
// along and still drawn where it was.
TEST_F(WindowSurfaces, FixedMeshPoolKeepsItsMeshesWhenItGrows) {
  Camera* cam = FrontCamera();
  MeshRenderer* red = Place("red", {-3, 0, 0}, {2, 2, 1}, Material::CreateUnlit({1, 0, 0, 1}));
  red->SetStatic(true);
  const CapturedImage small = Capture();
  ASSERT_FALSE(small.empty());
  EXPECT_TRUE(Near(At(small, cam->WorldToScreenPoint({-3, 0, -0.6f})), {255, 0, 0})) << "drawn from the pool";

  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({3, 0, 0});
  ball->transform().SetLocalScale(glm::vec3(3));
  const auto many = Mesh::Sphere(0.5f, 400);
  ASSERT_GT(many->vertexCount(), 70000u) << "more than the pool starts with";
  ball->AddComponent<MeshRenderer>(many, Material::CreateUnlit({0, 1, 0, 1}))->SetStatic(true);
  const CapturedImage grown = Capture();
  ASSERT_FALSE(grown.empty());
  const glm::ivec3 left = At(grown, cam->WorldToScreenPoint({-3, 0, -0.6f}));
  const glm::ivec3 right = At(grown, cam->WorldToScreenPoint({3, 0, -1.6f}));
  EXPECT_TRUE(Near(left, {255, 0, 0})) << Show(left);
  EXPECT_TRUE(Near(right, {0, 255, 0})) << Show(right);
  EXPECT_LE(rs.lastFrame().meshBinds, 2);
}

}  // namespace
