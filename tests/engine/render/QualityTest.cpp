/*
 * Builds small scenes with a camera, a soft-shadowed sun and boxes, steps the harness, and reads
 * what the renderer recorded for that step: its view, its frame counts and its shadow plan. The
 * first test compares quality levels; the next two follow which casters go into the kept shadow
 * map and when its signature changes. Settings and moves show up in these records after the next
 * Step, so every check of a change comes after one.
 */
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

TEST(QualityTest, LevelsChangeResolutionShadowsAndDrawDistance) {
  Harness h;
  InstallPlatform(h.engine(), {});
  RenderSystem& rs = InstallRender(h.engine(), RenderMode::Null);
  MakeCamera("eye", {0, 2, -10}, {0, 0, 0});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  MakeBox("box", {0, 0, 0});

  struct Case {
    int level;
    int width;
    bool shadows;
  };
  // Against the 1280 of High, Low renders at 0.6 of the width (768) and Medium at 0.8 (1024).
  // Neighbouring entries must differ in draw distance, as the loop compares each level with the
  // one before.
  const Case cases[] = {{QualitySettings::Low, 768, false},
                        {QualitySettings::High, 1280, true},
                        {QualitySettings::Medium, 1024, true}};
  float lastDistance = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    QualitySettings::SetQualityLevel(c.level);
    h.Step();
    EXPECT_EQ(rs.qualityLevel(), c.level);
    EXPECT_EQ(Screen::width(), c.width);
    // A negative index means that no light casts shadows in this view.
    EXPECT_EQ(rs.lastView().shadowLight >= 0, c.shadows);
    EXPECT_EQ(rs.lastFrame().shadowCasters > 0, c.shadows);
    EXPECT_NE(rs.quality().drawDistance, lastDistance);
    lastDistance = rs.quality().drawDistance;
  }
  EXPECT_LT(RenderQualityFor(QualitySettings::Low).drawDistance,
            RenderQualityFor(QualitySettings::High).drawDistance);
}

// The shadow plan keeps still casters apart from moving ones, and its signature (which lets the
// GPU keep the still ones' map) moves exactly when the light's view or a still caster does.
TEST(QualityTest, ShadowPlanKeepsStillCastersApartFromMovingOnes) {
  Harness h;
  InstallPlatform(h.engine(), {});
  RenderSystem& rs = InstallRender(h.engine(), RenderMode::Null);
  QualitySettings::SetQualityLevel(QualitySettings::High);
  Camera* eye = MakeCamera("eye", {0, 5, -10}, {0, 0, 0});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  MeshRenderer* house = MakeBox("house", {0, 0, 0});
  MeshRenderer* car = MakeBox("car", {3, 0, 0});
  auto drive = [&] { car->transform().SetPosition(car->transform().position() + glm::vec3(0, 0, 0.1f)); };

  h.Step();
  EXPECT_TRUE(rs.lastShadow().casters.empty()) << "nothing has stood still long enough yet";
  EXPECT_EQ(rs.lastShadow().moving.size(), 2u);
  // Long enough for the untouched house to count as still; the car is moved before each step and
  // so stays among the moving casters.
  for (int i = 0; i < 40; ++i) {
    drive();
    h.Step();
  }
  ASSERT_EQ(rs.lastShadow().casters.size(), 1u);
  EXPECT_EQ(rs.lastShadow().casters[0].model, house->transform().localToWorldMatrix());
  ASSERT_EQ(rs.lastShadow().moving.size(), 1u);
  EXPECT_EQ(rs.lastShadow().moving[0].model, car->transform().localToWorldMatrix());

  const uint64_t still = rs.lastShadow().signature;
  drive();
  h.Step();
  EXPECT_EQ(rs.lastShadow().signature, still) << "a moving car leaves the still casters' map alone";
  eye->transform().SetPosition({0.01f, 5, -10});
  h.Step();
  EXPECT_EQ(rs.lastShadow().signature, still) << "a step smaller than the map's snap keeps its place";
  house->transform().SetPosition({0, 0, 0.5f});
  h.Step();
  EXPECT_NE(rs.lastShadow().signature, still) << "a still caster moved";
  EXPECT_EQ(rs.lastShadow().moving.size(), 2u) << "and counts as moving again";
  eye->transform().SetPosition({0, 5, 40});
  // Read before the step, so it still holds the value left by the house's move. Nothing but the
  // camera moves in the coming step, so the camera alone accounts for the difference.
  const uint64_t before = rs.lastShadow().signature;
  h.Step();
  EXPECT_NE(rs.lastShadow().signature, before) << "the map followed the camera";
}

// Static scenery has promised to stay put: it goes into the kept map from its first frame, so a
// freshly loaded city does not draw every caster again for its first second.
TEST(QualityTest, StaticCastersSettleAtOnce) {
  Harness h;
  InstallPlatform(h.engine(), {});
  RenderSystem& rs = InstallRender(h.engine(), RenderMode::Null);
  QualitySettings::SetQualityLevel(QualitySettings::Medium);
  MakeCamera("eye", {0, 5, -10}, {0, 0, 0});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  MeshRenderer* wall = MakeBox("wall", {0, 0, 0});
  // Set before the first step, so the wall is in the kept map from the start; the crate, equally
  // at rest, is not.
  wall->SetStatic(true);
  MeshRenderer* crate = MakeBox("crate", {3, 0, 0});

  h.Step();
  ASSERT_EQ(rs.lastShadow().casters.size(), 1u);
  EXPECT_EQ(rs.lastShadow().casters[0].model, wall->transform().localToWorldMatrix());
  ASSERT_EQ(rs.lastShadow().moving.size(), 1u) << "a renderer that may move still has to prove it";
  EXPECT_EQ(rs.lastShadow().moving[0].model, crate->transform().localToWorldMatrix());
  const uint64_t kept = rs.lastShadow().signature;
  h.Step();
  EXPECT_EQ(rs.lastShadow().signature, kept);
  wall->SetEnabled(false);  // how static scenery moves: off, move, on again
  wall->transform().SetPosition({0, 0, 2});
  wall->SetEnabled(true);
  h.Step();
  EXPECT_NE(rs.lastShadow().signature, kept) << "the kept map is drawn again with the wall in its new place";
  // The wall is back among the kept casters within a single step, without the wait an ordinary
  // renderer has after moving.
  EXPECT_EQ(rs.lastShadow().casters.size(), 1u);
}

TEST(QualityTest, GlAskedForWithoutAWindowRunsHeadless) {
  Harness h;
  // No platform is installed here, so there is no window to draw into and the request for Gl falls
  // back with a log message instead of failing.
  RenderSystem& rs = InstallRender(h.engine(), RenderMode::Gl);
  EXPECT_FALSE(rs.drawsWithGpu());
  EXPECT_TRUE(h.log().HasFragment("runs headless"));
  // Installing again returns the existing system, even when asked for another mode.
  EXPECT_EQ(&InstallRender(h.engine(), RenderMode::Null), &rs);
}

}  // namespace
