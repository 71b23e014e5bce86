// Runs under Xvfb (llvmpipe): the HUD's mini map draws the player's arrow, which the main view
// never shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/hud/GameHud.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/WindowTestSupport.h"

namespace {

using namespace engine;
using namespace engine::test;

// Strong red, middling green and little blue. (255, 150, 30) passes; white fails on green and
// blue, and pure red fails on green.
bool Orange(const glm::ivec3& c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 80; }

TEST_F(WindowRender, TheMiniMapShowsThePlayerArrowAndTheMainViewDoesNot) {
  UiSystem::Install(h.engine());
  Prefs::SetInt("ControlSelected", 1);  // no choice card over the view
  // The view looks straight at where the arrow floats above the player.
  Camera* view = MakeCamera("View", {0, 45, -30}, {0, 40, 0}, 0);
  // A black background, with ground and player colours whose red stays at 0.3 or less, leaves
  // nothing else in the scene that could pass for orange.
  view->SetClearFlags(CameraClearFlags::SolidColor);
  view->SetBackgroundColor({0, 0, 0, 1});
  view->gameObject().SetTag("MainCamera");
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshRenderer>(Mesh::Plane(400), Material::CreateUnlit({0.3f, 0.3f, 0.35f, 1}));
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->AddComponent<MeshRenderer>(Mesh::Box({1, 2, 1}), Material::CreateUnlit({0.2f, 0.4f, 1, 1}));

  // Taken before the HUD exists, as the reference for the comparison at the end.
  const CapturedImage before = Capture();
  content::BuildModeHud();
  const CapturedImage after = Capture();
  ASSERT_FALSE(after.empty());
  // Written before the colour checks, so the picture is there to look at when one of them fails.
  WritePng(std::filesystem::current_path() / "hud_minimap_test.png", after);

  const auto map = uitest::ScreenRect("MiniMapView");
  ASSERT_TRUE(map.has_value());
  // The map is expected to be centred on the player, so the arrow should cover its middle.
  const glm::vec3 centre{map->x + map->width / 2, map->y + map->height / 2, 0};
  EXPECT_TRUE(Orange(At(after, centre))) << "the arrow in the mini map, got " << At(after, centre).r << ","
                                         << At(after, centre).g << "," << At(after, centre).b;
  // Finds the pixel where the main camera would show the arrow if it drew it.
  const glm::vec3 arrowInView = view->WorldToScreenPoint({0, 40, 0});
  EXPECT_FALSE(Orange(At(after, arrowInView)));
  int differing = 0;
  // Samples every 16th pixel in the middle of the view, 20 rows of 33 points, and stays away from
  // the edges, where HUD elements may rightly change the picture.
  for (int y = 200; y < 520; y += 16) {
    for (int x = 380; x < 900; x += 16) {
      if (At(before, {x, y, 0}) != At(after, {x, y, 0})) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "the middle of the main view is as it was";
}

}  // namespace
