/*
 * Checks how cameras are chosen, ordered and projected, with the render system installed in its
 * Null mode. The tests place cameras and boxes in the harness's scene; where drawing matters they
 * call Step and then read what the render system recorded for that frame. Those that compare pixel
 * positions set the Display size first, since the projection depends on it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/Display.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // h must stay declared above rs: members are initialised in declaration order, and rs is bound
  // to what is installed into h's engine.
  CameraTest() : rs(InstallRender(h.engine(), RenderMode::Null)) {}
  Harness h;
  RenderSystem& rs;
};

TEST_F(CameraTest, MainViewIsTheFullScreenCameraWithTheHighestDepth) {
  Camera* low = MakeCamera("low", {0, 0, -10}, {0, 0, 0}, -1);
  Camera* high = MakeCamera("high", {0, 0, -10}, {0, 0, 0}, 5);
  Camera* tie = MakeCamera("tie", {0, 0, -10}, {0, 0, 0}, 5);
  Camera* offscreen = MakeCamera("offscreen", {0, 0, -10}, {0, 0, 0}, 50);
  offscreen->SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
  // offscreen has the greatest depth, 50, but draws to a texture, so it is passed over while a
  // screen camera is usable.
  EXPECT_EQ(rs.drawingCamera(), high) << "the first registered wins a tie";
  high->SetEnabled(false);
  EXPECT_EQ(rs.drawingCamera(), tie);
  tie->gameObject().SetActive(false);
  EXPECT_EQ(rs.drawingCamera(), low);
  high->SetEnabled(true);
  EXPECT_EQ(rs.drawingCamera(), high);
  low->SetEnabled(false);
  high->SetEnabled(false);
  EXPECT_EQ(rs.drawingCamera(), offscreen) << "with no screen camera left, the render texture's";
  offscreen->SetEnabled(false);
  EXPECT_EQ(rs.drawingCamera(), nullptr);
}

// Render texture cameras draw first, then the screen's, each lot lowest depth first; each view
// holds only what its camera's layers and frustum let through.
TEST_F(CameraTest, EveryCameraDrawsInDepthOrderWithItsOwnLayers) {
  constexpr int kMapLayer = 9;
  Camera* main = MakeCamera("main", {0, 2, -10}, {0, 0, 0}, 0);
  // Layers are bits of the mask: main sees all but bit 9 and map sees bit 9 alone, while back and
  // mirror keep the default mask and see the marker too.
  main->SetCullingMask(~(1u << kMapLayer));
  Camera* map = MakeMapCamera("map", {0, 50, 0}, 20, 3);
  map->SetCullingMask(1u << kMapLayer);
  map->SetRect({0.7f, 0.7f, 0.3f, 0.3f});
  Camera* back = MakeCamera("back", {0, 2, -10}, {0, 0, 0}, -2);
  Camera* mirror = MakeCamera("mirror", {0, 2, 10}, {0, 0, 0}, 7);
  mirror->SetTargetTexture(std::make_shared<RenderTexture>(128, 128));
  MeshRenderer* house = MakeBox("house", {0, 0, 0});
  MeshRenderer* marker = MakeBox("marker", {0, 1, 0});
  marker->gameObject().SetLayer(kMapLayer);
  MeshRenderer* behindMain = MakeBox("behind", {0, 0, -30});
  h.Step();

  struct Expected {
    const Camera* camera;
    std::vector<const Renderer*> drawn;
  };
  // The mirror comes first because of its texture, in spite of depth 7, then the screen cameras by
  // depth -2, 0, 3. The box at z -30 is behind back and main at z -10, but mirror looks the other
  // way from z 10 and has it in front.
  const std::vector<Expected> expected = {
      {mirror, {house, marker, behindMain}}, {back, {house, marker}}, {main, {house}}, {map, {marker}}};
  const auto views = rs.lastViews();
  // The loop indexes expected by the position in views, so a different count has to end the test
  // here.
  ASSERT_EQ(views.size(), expected.size());
  EXPECT_EQ(rs.lastFrame().views, 4);
  for (size_t i = 0; i < views.size(); ++i) {
    const Camera& c = *expected[i].camera;
    EXPECT_EQ(views[i].viewProjection, c.viewProjectionMatrix()) << "view " << i << " is " << c.name();
    EXPECT_EQ(views[i].target, c.targetTexture().get()) << c.name();
    EXPECT_EQ(views[i].rect, c.rect()) << c.name();
    // Items are matched to boxes by model matrix, which works only while no two boxes share a
    // transform. Equal counts plus finding each expected box make the two sets equal, whatever the
    // order within the view.
    std::vector<const Renderer*> drawn;
    for (const RenderItem& item : views[i].opaque)
      for (const Renderer* r : {static_cast<const Renderer*>(house), static_cast<const Renderer*>(marker),
                                static_cast<const Renderer*>(behindMain)})
        if (item.model == r->transform().localToWorldMatrix()) drawn.push_back(r);
    EXPECT_EQ(drawn.size(), expected[i].drawn.size()) << c.name();
    for (const Renderer* r : expected[i].drawn)
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), r), drawn.end()) << c.name() << " draws " << r->name();
  }
  EXPECT_EQ(&rs.lastView(), &views[2]) << "the main view is the full-screen camera, not the map over it";
  EXPECT_TRUE(marker->isVisible()) << "seen by the map camera alone, it still counts as visible";
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* other = MakeCamera("other", {0, 0, 0}, {0, 0, 1});
  Camera* main = MakeCamera("main", {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Camera::main(), nullptr);
  main->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), main);
  // other is enabled but was not given the tag, so main() must return null rather than fall back
  // on it.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

// Screen points are pixels from the bottom-left, z the distance in front of the camera.
TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  Display::Set(1280, 720);
  struct Case {
    const char* what;
    bool orthographic;
    float size;
    glm::vec4 rect;
  };
  // The corner camera's picture starts at pixel 640,360, so the point 0,0 lies a whole viewport
  // outside it, and the round trip has to hold there too. The size is used only in the
  // orthographic rows.
  const Case cases[] = {
      {"perspective", false, 0, {0, 0, 1, 1}},
      {"orthographic", true, 20, {0, 0, 1, 1}},
      {"flipped orthographic", true, -300, {0, 0, 1, 1}},
      {"perspective in a corner", false, 0, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  const glm::vec3 screenPoints[] = {{640, 360, 10}, {0, 0, 5}, {1279, 719, 50}, {100, 600, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = MakeCamera(c.what, {3, 40, -7}, {10, 0, 20});
    cam->SetOrthographic(c.orthographic);
    if (c.orthographic) cam->SetOrthographicSize(c.size);
    cam->SetRect(c.rect);
    for (const glm::vec3& s : screenPoints) {
      const glm::vec3 world = cam->ScreenToWorldPoint(s);
      const glm::vec3 back = cam->WorldToScreenPoint(world);
      // The tolerance grows with the value, since float error does: about 0.14 pixels at x 1279,
      // but 0.01 at depth 0.5.
      EXPECT_TRUE(glm::all(glm::epsilonEqual(back, s, glm::vec3(0.01f) + 1e-4f * glm::abs(s))))
          << s.x << "," << s.y << "," << s.z << " came back as " << back.x << "," << back.y << "," << back.z;
      // The ray through the point starts on the near plane and passes through the world point.
      const Ray ray = cam->ScreenPointToRay(s);
      // Taking away the part along the ray leaves the sideways offset from it, which must be near
      // zero. This needs a unit direction, which is checked below.
      const glm::vec3 toPoint = world - ray.origin;
      const float along = glm::dot(toPoint, ray.direction);
      EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f,
                  1e-3f * glm::max(1.0f, glm::length(toPoint)));
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
    cam->gameObject().SetActive(false);
  }
}

TEST_F(CameraTest, ScreenCentreLooksAlongForwardAndSidesAreWhereExpected) {
  Display::Set(800, 600);
  Camera* cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 1});
  const Ray centre = cam->ScreenPointToRay({400, 300, 0});
  EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
  // +X is right and +Y up on screen.
  EXPECT_GT(cam->WorldToScreenPoint({5, 0, 10}).x, 400.0f);
  EXPECT_GT(cam->WorldToScreenPoint({0, 5, 10}).y, 300.0f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).z, 10.0f, 1e-4f);
}

// The big map camera uses negative sizes: the picture turns half round, the view keeps its extent.
TEST_F(CameraTest, NegativeOrthographicSizeTurnsThePictureHalfRound) {
  Display::Set(1000, 500);
  Camera* map = MakeMapCamera("map", {0, 100, 0}, 200);
  const glm::vec3 east(50, 0, 0), north(0, 0, 20);
  const glm::vec3 eastUp = map->WorldToScreenPoint(east), northUp = map->WorldToScreenPoint(north);
  map->SetOrthographicSize(-200);
  const glm::vec3 eastFlip = map->WorldToScreenPoint(east), northFlip = map->WorldToScreenPoint(north);
  // A half turn mirrors both axes about the screen centre, 500,250, so each offset from it changes
  // sign.
  EXPECT_NEAR(eastFlip.x - 500, -(eastUp.x - 500), 1e-3f);
  EXPECT_NEAR(eastFlip.y - 250, -(eastUp.y - 250), 1e-3f);
  EXPECT_NEAR(northFlip.y - 250, -(northUp.y - 250), 1e-3f);
  // Were east drawn at the centre, its offset would be 0 and the sign check on x would pass
  // without showing anything.
  EXPECT_NE(eastUp.x, 500.0f);
  // The same ground is still in view, so objects there stay visible.
  MeshRenderer* box = MakeBox("box", {150, 0, 150});
  h.Step();
  EXPECT_TRUE(box->isVisible());
  // Halving the size shows that the magnitude still limits the view: ground 150 units out was in
  // view at 200 and is outside at 100. The Step after it is needed because visibility comes from
  // drawing a frame.
  map->SetOrthographicSize(-100);
  h.Step();
  EXPECT_FALSE(box->isVisible());
}

}  // namespace
