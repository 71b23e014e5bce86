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
    EXPECT_EQ(rs.lastView().shadowLight >= 0, c.shadows);
    EXPECT_EQ(rs.lastFrame().shadowCasters > 0, c.shadows);
    EXPECT_NE(rs.quality().drawDistance, lastDistance);
    lastDistance = rs.quality().drawDistance;
  }
  EXPECT_LT(RenderQualityFor(QualitySettings::Low).drawDistance,
            RenderQualityFor(QualitySettings::High).drawDistance);
}

TEST(QualityTest, GlAskedForWithoutAWindowRunsHeadless) {
  Harness h;
  RenderSystem& rs = InstallRender(h.engine(), RenderMode::Gl);
  EXPECT_FALSE(rs.drawsWithGpu());
  EXPECT_TRUE(h.log().HasFragment("runs headless"));
  EXPECT_EQ(&InstallRender(h.engine(), RenderMode::Null), &rs);
}

}  // namespace
