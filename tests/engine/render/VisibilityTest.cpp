#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Records what the renderer on its object was told, like the game's despawner listens.
class Watcher : public Behaviour, public VisibilityListener {
 public:
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
  std::vector<std::string> events;
};

class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() : rs(InstallRender(h.engine(), RenderMode::Null)) { Display::Set(1280, 720); }
  Harness h;
  RenderSystem& rs;
};

TEST_F(VisibilityTest, InFrontIsVisibleBehindIsNotAndAMapCameraCounts) {
  Camera* eye = MakeCamera("eye", {0, 1, 0}, {0, 1, 10});
  MeshRenderer* front = MakeBox("front", {0, 1, 10});
  MeshRenderer* behind = MakeBox("behind", {0, 1, -10});
  MeshRenderer* far = MakeBox("beyond the far plane", {0, 1, 2000});
  h.Step();
  EXPECT_TRUE(front->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(far->isVisible());

  // A map camera with a lower depth draws nothing, but what it sees is visible.
  Camera* map = MakeMapCamera("map", {0, 300, -10}, 50, -5);
  h.Step();
  EXPECT_EQ(rs.drawingCamera(), eye);
  EXPECT_TRUE(behind->isVisible());
  EXPECT_FALSE(far->isVisible());

  map->SetEnabled(false);
  eye->gameObject().SetActive(false);
  h.Step();
  EXPECT_FALSE(front->isVisible()) << "no enabled camera sees anything";
  EXPECT_EQ(rs.lastFrame().visible, 0);
}

TEST_F(VisibilityTest, ListenersHearChangesOnceAndDisabledRenderersAreNotVisible) {
  Camera* eye = MakeCamera("eye", {0, 0, 0}, {0, 0, 1});
  MeshRenderer* box = MakeBox("car", {0, 0, 20});
  Watcher* w = box->gameObject().AddComponent<Watcher>();
  h.Step(3);
  EXPECT_EQ(w->events, std::vector<std::string>{"visible"});
  eye->transform().LookAt({0, 0, -1});
  h.Step(2);
  EXPECT_EQ(w->events, (std::vector<std::string>{"visible", "invisible"}));
  eye->transform().LookAt({0, 0, 1});
  h.Step();
  EXPECT_TRUE(box->isVisible());
  box->SetEnabled(false);
  EXPECT_FALSE(box->isVisible());
  h.Step();
  EXPECT_FALSE(box->isVisible());
  box->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(box->isVisible());
}

// Headless play builds no views nobody draws, yet what the cameras see and who hears of it is
// exactly what the planning null renderer reports.
TEST(VisibilityOnlyTest, SeesAndTellsLikeNullButPlansNoViews) {
  Display::Set(1280, 720);
  struct Run {
    std::vector<std::string> events;
    bool frontSeen = false, behindSeen = true;
    RenderStats stats;
    size_t views = 0;
  };
  auto run = [](RenderMode mode) {
    Harness h;
    RenderSystem& rs = InstallRender(h.engine(), mode);
    Camera* eye = MakeCamera("eye", {0, 1, 0}, {0, 1, 10});
    MeshRenderer* front = MakeBox("front", {0, 1, 10});
    MeshRenderer* behind = MakeBox("behind", {0, 1, -10});
    Watcher* w = behind->gameObject().AddComponent<Watcher>();
    h.Step();
    eye->transform().LookAt({0, 1, -10});
    h.Step();
    eye->transform().LookAt({0, 1, 10});
    h.Step();
    return Run{w->events, front->isVisible(), behind->isVisible(), rs.lastFrame(), rs.lastViews().size()};
  };
  const Run planned = run(RenderMode::Null);
  const Run seen = run(RenderMode::Visibility);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"visible", "invisible"}));
  EXPECT_EQ(seen.events, planned.events);
  EXPECT_TRUE(seen.frontSeen);
  EXPECT_FALSE(seen.behindSeen);
  EXPECT_EQ(seen.stats.visible, planned.stats.visible);
  EXPECT_EQ(planned.views, 1u);
  EXPECT_GT(planned.stats.drawn, 0);
  EXPECT_EQ(seen.views, 0u);
  EXPECT_EQ(seen.stats.drawn, 0);
  EXPECT_EQ(seen.stats.shadowCasters, 0);
}

// Bounds follow the transform and the mesh, so a moved or grown object is tested where it is.
TEST_F(VisibilityTest, BoundsFollowTransformScaleAndLayers) {
  Camera* eye = MakeCamera("eye", {0, 0, 0}, {0, 0, 1});
  MeshRenderer* box = MakeBox("box", {30, 0, 10});
  h.Step();
  EXPECT_FALSE(box->isVisible());
  box->transform().SetLocalScale({50, 1, 1});  // reaches back into view
  h.Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_NEAR(box->bounds().extents.x, 25.0f, 1e-4f);

  box->gameObject().SetLayer(8);
  eye->SetCullingMask(~(1u << 8));
  h.Step();
  EXPECT_FALSE(box->isVisible()) << "a camera does not see layers it leaves out";
}

TEST_F(VisibilityTest, LineBoundsCoverItsPointsAndWidth) {
  MakeCamera("eye", {0, 0, 0}, {0, 0, 1});
  LineRenderer* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
  rope->SetPositionCount(2);
  rope->SetPosition(0, {0, 0, -5});
  rope->SetPosition(1, {0, 0, -2});
  rope->SetWidth(0.2f);
  h.Step();
  EXPECT_FALSE(rope->isVisible());
  rope->SetPosition(1, {0, 0, 15});
  h.Step();
  EXPECT_TRUE(rope->isVisible());
  const Bounds b = rope->bounds();
  EXPECT_NEAR(b.min().z, -5.1f, 1e-4f);
  EXPECT_NEAR(b.max().z, 15.1f, 1e-4f);
  rope->SetPosition(2, {1, 1, 1});
  EXPECT_TRUE(h.log().HasFragment("point 2 does not exist"));
}

TEST_F(VisibilityTest, DrawDistanceCullsDrawingButNotVisibility) {
  MakeCamera("eye", {0, 0, 0}, {0, 0, 1})->SetClipPlanes(0.3f, 5000);
  MeshRenderer* near = MakeBox("near", {0, 0, 50});
  MeshRenderer* far = MakeBox("far", {0, 0, 3000});
  h.Step();
  EXPECT_TRUE(near->isVisible());
  EXPECT_TRUE(far->isVisible());
  EXPECT_EQ(rs.lastFrame().drawn, 1) << "only the near box is within the draw distance";
}

// A frame takes the local lights whose reach comes into the view, nearest first, and none whose
// whole reach lies outside it; the sun always counts.
TEST_F(VisibilityTest, LightsWhoseReachMissesTheViewAreLeftOut) {
  MakeCamera("eye", {0, 2, 0}, {0, 2, 10});
  GameObject* sun = GameObject::Create("sun");
  sun->AddComponent<Light>();
  struct Case {
    const char* name;
    glm::vec3 at;
    float range;
    bool taken;
  } cases[] = {
      {"ahead", {0, 2, 15}, 5, true},
      {"behind, out of reach", {0, 2, -20}, 5, false},
      {"behind, reaching past the camera", {0, 2, -3}, 8, true},
      {"far to the side", {60, 2, 5}, 10, false},
      {"to the side, reaching in", {9, 2, 5}, 6, true},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    go->transform().SetPosition(c.at);
    auto* l = go->AddComponent<Light>();
    l->SetType(LightType::Point);
    l->SetRange(c.range);
  }
  h.Step();
  const auto& lights = rs.lastView().lights;
  ASSERT_FALSE(lights.empty());
  EXPECT_EQ(lights[0].type, LightType::Directional);
  for (const Case& c : cases) {
    const bool found = std::any_of(lights.begin(), lights.end(), [&](const FrameLight& f) {
      return f.type == LightType::Point && glm::distance(f.position, c.at) < 1e-4f;
    });
    EXPECT_EQ(found, c.taken) << c.name;
  }
}

// Each drawn item carries the lights that can reach it: the sun always, a lamp only while the
// item's bounds come within its range, so a fragment loops over those alone.
TEST_F(VisibilityTest, EachItemTakesOnlyTheLightsThatReachIt) {
  MakeCamera("eye", {0, 2, -10}, {0, 2, 10})->SetClipPlanes(0.3f, 500);
  GameObject* sun = GameObject::Create("sun");
  sun->AddComponent<Light>();
  const glm::vec3 lamps[] = {{0, 3, 0}, {20, 3, 20}};
  for (const glm::vec3& at : lamps) {
    GameObject* go = GameObject::Create("lamp");
    go->transform().SetPosition(at);
    auto* l = go->AddComponent<Light>();
    l->SetType(LightType::Point);
    l->SetRange(6);
  }
  struct Case {
    const char* name;
    glm::vec3 at;
    std::vector<int> lamps;  // into `lamps`
  } cases[] = {
      {"under the first lamp", {0, 0.5f, 1}, {0}},
      {"between both, out of reach", {10, 0.5f, 10}, {}},
      {"corner just inside the reach", {5.2f, 0.5f, 0}, {0}},
      {"under the second lamp", {20, 0.5f, 18}, {1}},
  };
  for (const Case& c : cases) MakeBox(c.name, c.at);
  h.Step();
  const FrameView& view = rs.lastView();
  ASSERT_EQ(view.opaque.size(), std::size(cases));
  for (const Case& c : cases) {
    const auto it = std::find_if(view.opaque.begin(), view.opaque.end(), [&](const RenderItem& i) {
      return glm::distance(glm::vec3(i.model[3]), c.at) < 1e-4f;
    });
    ASSERT_NE(it, view.opaque.end()) << c.name;
    std::vector<int> reached;
    bool sunIn = false;
    for (size_t k = 0; k < view.lights.size(); ++k) {
      if (!(it->lightMask & (1u << k))) continue;
      if (view.lights[k].type == LightType::Directional) {
        sunIn = true;
        continue;
      }
      for (int j = 0; j < 2; ++j)
        if (glm::distance(view.lights[k].position, lamps[j]) < 1e-4f) reached.push_back(j);
    }
    EXPECT_TRUE(sunIn) << c.name;
    EXPECT_EQ(reached, c.lamps) << c.name;
  }
}

// Static scenery is culled by the place it had when it registered or was marked; a move made while
// its renderer is off is seen once it is on again, in the view, the shadow plan and the layers.
TEST_F(VisibilityTest, StaticRenderersAreCulledWhereTheyRegistered) {
  MakeCamera("eye", {0, 1, 0}, {0, 1, 10});
  MeshRenderer* box = MakeBox("scenery", {0, 1, 10});
  box->SetStatic(true);
  h.Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(rs.lastView().opaque.size(), 1u);

  box->SetEnabled(false);
  box->transform().SetPosition({0, 1, -10});
  box->SetEnabled(true);
  h.Step();
  EXPECT_FALSE(box->isVisible()) << "moved behind the camera while off";
  EXPECT_TRUE(rs.lastView().opaque.empty());

  box->SetEnabled(false);
  box->transform().SetPosition({0, 1, 12});
  box->gameObject().SetLayer(5);
  box->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(box->isVisible());
  rs.cameras()[0]->SetCullingMask(~(1u << 5));
  h.Step();
  EXPECT_FALSE(box->isVisible()) << "its layer is off for the camera";

  box->SetStatic(false);  // moving scenery again: read every frame
  rs.cameras()[0]->SetCullingMask(~0u);
  box->transform().SetPosition({0, 1, -12});
  h.Step();
  EXPECT_FALSE(box->isVisible());
}

}  // namespace
