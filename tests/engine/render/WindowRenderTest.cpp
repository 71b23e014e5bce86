// Runs under Xvfb (llvmpipe): the world drawn into a real window and read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Texture2D.h"
#include "engine/harness/Harness.h"
#include "engine/platform/CapturedImage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/WindowTestSupport.h"

using namespace engine;
using namespace engine::test;

// libdbus (which SDL's video brings up) keeps a buffer until dbus_shutdown(); not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// The game keeps SDL's video up for its whole run; so does this process.
class KeepVideoUp : public ::testing::Environment {
 public:
  // SDL counts how often a subsystem is initialised. This extra reference is not given back, so
  // video stays up when a test's own window shuts down its share.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
};
// Registered during static initialisation, so that SetUp() runs before the first test. GoogleTest
// takes ownership of the object; the pointer exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const kKeepVideoUp =
    ::testing::AddGlobalTestEnvironment(new KeepVideoUp);

TEST_F(WindowRender, DrawsALitBoxTheSkyAndARope) {
  ASSERT_TRUE(rs.drawsWithGpu());
  QualitySettings::SetQualityLevel(QualitySettings::High);
  Camera* cam = MakeCamera("eye", {0, 1.5f, -6}, {0, 0.5f, 0});
  auto sky = Material::CreateSky();
  RenderSettings::SetSkybox(sky);

  // The light travels towards -x and +z. The box face with normal (r, 0, -r) meets it at a cosine
  // of about 0.86, while the face with normal (-r, 0, -r) gets 0, so the two visible faces differ
  // strongly.
  const glm::vec3 travel = glm::normalize(glm::vec3(-0.6f, -0.5f, 0.6f));
  GameObject* sun = GameObject::Create("sun");
  sun->transform().LookAt(travel);
  Light* light = sun->AddComponent<Light>();
  light->SetShadows(LightShadows::Soft);

  MeshRenderer* box = MakeBox("box", {0, 0.5f, 0}, {0.9f, 0.6f, 0.2f, 1});
  // At scale 2 and turned by 45 degrees, the box shows the camera two faces whose centres are 1
  // unit from its axis. Its underside is at y = -0.5, level with the ground.
  box->transform().SetLocalScale(glm::vec3(2));
  box->transform().SetEulerAngles({0, 45, 0});
  GameObject* ground = GameObject::Create("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<MeshRenderer>(Mesh::Plane(40), Material::CreateLit({0.5f, 0.55f, 0.5f, 1}));

  LineRenderer* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
  // The rope runs at z = -2.2, in front of the box's nearest edge at about z = -1.4, so the box
  // cannot hide any of it.
  const glm::vec3 ropeFrom(-2.5f, 0.2f, -2.2f), ropeTo(2.5f, 0.3f, -2.2f);
  rope->SetPositionCount(2);
  rope->SetPosition(0, ropeFrom);
  rope->SetPosition(1, ropeTo);
  rope->SetWidth(0.12f);
  rope->SetColor({1, 0, 0, 1});

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  WritePng(std::filesystem::current_path() / "render_window_test.png", image);
  EXPECT_GT(rs.lastFrame().drawCalls, 0);
  EXPECT_GT(rs.lastFrame().shadowCasters, 0);

  // The face turned towards the light is brighter than the one turned away.
  const float r = std::sqrt(0.5f);
  // Both samples are taken at y = 0.8, high enough that the line of sight passes well over the
  // rope.
  const glm::ivec3 lit = At(image, cam->WorldToScreenPoint(glm::vec3(0, 0.8f, 0) + glm::vec3(r, 0, -r)));
  const glm::ivec3 dark = At(image, cam->WorldToScreenPoint(glm::vec3(0, 0.8f, 0) + glm::vec3(-r, 0, -r)));
  EXPECT_GT(Brightness(lit), Brightness(dark) + 120) << "lit " << lit.r << " " << lit.g << " " << lit.b
                                                     << ", dark " << dark.r << " " << dark.g << " " << dark.b;
  EXPECT_GT(lit.r, lit.b) << "the box keeps its orange";

  // Sky at the top: bluer than it is red, and not the platform's clear colour.
  for (int x : {40, 640, 1240}) {
    // Screen y counts upwards, so 710 is ten pixels below the top edge of the 720-pixel window.
    const glm::ivec3 top = At(image, {x, 710, 0});
    EXPECT_GT(top.b, top.r + 40) << "sky at " << x << ": " << top.r << " " << top.g << " " << top.b;
    EXPECT_NE(top, glm::ivec3(143, 168, 189));
  }

  // The rope is red all along its path.
  for (float t : {0.1f, 0.5f, 0.9f}) {
    // Interpolating between the end points and projecting gives pixels on the rope's centre line.
    // Near either end and in the middle they must be almost pure red.
    const glm::ivec3 c = At(image, cam->WorldToScreenPoint(glm::mix(ropeFrom, ropeTo, t)));
    EXPECT_GT(c.r, 200) << "rope at " << t << ": " << c.r << " " << c.g << " " << c.b;
    EXPECT_LT(c.g + c.b, 60) << "rope at " << t;
  }

  // "_Rotation" turns the sky: the band above the horizon changes.
  sky->SetFloat("_Rotation", 90);
  // The sky material is edited in place and not set again, so this also shows that a changed
  // property reaches the next frame.
  const CapturedImage turned = Capture();
  int changed = 0;
  for (int x = 0; x < 1280; x += 16) {
    // Of the 80 samples along this row, more than five must change by over 12 in the channel sum,
    // so slight noise does not count as a turn.
    const glm::ivec3 d = glm::abs(At(image, {x, 600, 0}) - At(turned, {x, 600, 0}));
    if (d.r + d.g + d.b > 12) ++changed;
  }
  EXPECT_GT(changed, 5);
}

TEST_F(WindowRender, DrawsATwoLayerTerrainAndFlames) {
  ASSERT_TRUE(rs.drawsWithGpu());
  Camera* cam = MakeCamera("eye", {0, 9, -12}, {0, 0, 0});
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0, 0, 0, 1});
  GameObject* sun = GameObject::Create("sun");
  // The sun points almost straight down, so both halves of the flat ground are lit alike and
  // differ only by their layer.
  sun->transform().LookAt(glm::vec3(0, -1, 0.3f));
  sun->AddComponent<Light>();

  // Builds flat textures, so a ground pixel's hue depends on the layer chosen and not on where in
  // a tile it falls.
  auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->Fill(r, g, b, 255);
    return t;
  };
  auto* ground = GameObject::Create("ground")->AddComponent<TerrainRenderer>(20.0f, 16);
  ground->SetLayers({{solid(200, 40, 30), 5}, {solid(30, 60, 200), 5}});
  // West half the first layer, east half the second.
  auto splat = std::make_shared<Texture2D>(2, 1);
  splat->mutablePixels() = {255, 0, 0, 0, 0, 255, 0, 0};
  ground->SetSplatMap(splat);

  GameObject* fire = GameObject::Create("fire");
  fire->transform().SetPosition({0, 0, -4});
  auto* flames = fire->AddComponent<ParticleEffect>(ParticlePreset::Flames);
  // Gives the effect 40 steps to fill with particles before the picture is taken.
  h.Step(40);

  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  WritePng(std::filesystem::current_path() / "render_window_surface_test.png", image);
  // The ground spans x from -10 to 10 with the seam at 0. The probes sit 6 units to either side,
  // and at z = 3 they are clear of the fire at z = -4.
  const glm::ivec3 west = At(image, cam->WorldToScreenPoint({-6, 0, 3}));
  const glm::ivec3 east = At(image, cam->WorldToScreenPoint({6, 0, 3}));
  EXPECT_GT(west.r, west.b + 60) << "west " << west.r << " " << west.g << " " << west.b;
  EXPECT_GT(east.b, east.r + 60) << "east " << east.r << " " << east.g << " " << east.b;

  const glm::vec3 inFire = cam->WorldToScreenPoint({0, 0.4f, -4});
  const glm::ivec3 burning = At(image, inFire);
  // Stopping ends the supply of new flames and clearing removes those still alive; both are needed
  // for the second capture to show the bare spot.
  flames->Stop();
  flames->Clear();
  const glm::ivec3 out = At(Capture(), inFire);
  EXPECT_GT(Brightness(burning), Brightness(out) + 90)
      << "burning " << burning.r << " " << burning.g << " " << burning.b << ", out " << out.r << " " << out.g
      << " " << out.b;
  // Subtracting the picture without fire removes the ground's own colour, leaving just what the
  // flames added: more red than blue.
  EXPECT_GT(burning.r - out.r, burning.b - out.b) << "flames add warm light";
}

// Far blocks of two materials, each its own mesh, alternating along the street: the frame switches
// material twice, not once per block, and every block still shows its own colour.
TEST_F(WindowRender, FarBlocksOfOneMaterialDrawTogether) {
  QualitySettings::SetQualityLevel(QualitySettings::High);
  Camera* cam = MakeCamera("eye", {0, 6, -10}, {0, 6, 100});
  RenderSettings::SetSkybox(Material::CreateSky());
  GameObject::Create("sun")->AddComponent<Light>();
  // Just two material objects are shared by all the blocks. A fresh material per block would make
  // grouping impossible.
  const std::shared_ptr<Material> red = Material::CreateUnlit({1, 0, 0, 1}),
                                  blue = Material::CreateUnlit({0, 0, 1, 1});
  std::vector<glm::vec3> centres;
  for (int i = 0; i < 12; ++i) {
    // Even blocks stand on the left and odd ones on the right. The first is 10 units past
    // `kNearFirstDistance`, and the camera stands another 10 behind the origin, so every block is
    // in the far range where grouping by material applies.
    const glm::vec3 at((i % 2 ? 1.0f : -1.0f) * 6.0f, 6,
                       kNearFirstDistance + 10.0f + 12.0f * static_cast<float>(i));
    GameObject* block = GameObject::Create("block");
    block->transform().SetPosition(at);
    // Sizes grow from 4.00 to 4.11 so that no two blocks share a mesh. Shared meshes would merge
    // into instanced draws and hide the effect being counted.
    block->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(4.0f + 0.01f * static_cast<float>(i))),
                                      i % 2 ? red : blue);
    centres.push_back(at);
  }
  const CapturedImage image = Capture();
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(rs.lastFrame().drawCalls, 12 + 1);  // and the sky
  // Drawn strictly along the street, the alternating blocks would need 12 binds. Grouped by
  // material they need one for each colour.
  EXPECT_EQ(rs.lastFrame().materialBinds, 2);
  for (size_t i = 0; i < centres.size(); ++i) {
    // A nearer block can cover a farther one's centre, but only on the same side of the street,
    // where the colour is the same, so the check still holds.
    const glm::ivec3 c = At(image, cam->WorldToScreenPoint(centres[i]));
    if (i % 2)
      EXPECT_GT(c.r, 200) << "block " << i << ": " << c.r << " " << c.g << " " << c.b;
    else
      EXPECT_GT(c.b, 200) << "block " << i << ": " << c.r << " " << c.g << " " << c.b;
  }
}

}  // namespace
