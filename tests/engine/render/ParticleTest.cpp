#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Still air and no spread make positions and counts easy to reason about.
ParticleSettings Plain(float rate, float lifetime) {
  ParticleSettings s;
  s.emissionRate = rate;
  s.lifetime = lifetime;
  s.startSpeed = 1;
  s.spreadAngle = 0;
  s.shapeRadius = 0;
  s.startSize = 1;
  s.endSize = 3;
  s.startColor = {1, 1, 1, 1};
  s.endColor = {1, 0, 0, 0};
  s.gravity = glm::vec3(0.0f);
  s.maxParticles = 10000;
  return s;
}

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() : rs(InstallRender(h.engine(), RenderMode::Null)) { Display::Set(1280, 720); }
  ParticleEffect* Make(const ParticleSettings& s, const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create("fx");
    go->transform().SetPosition(at);
    return go->AddComponent<ParticleEffect>(s);
  }
  Harness h;
  RenderSystem& rs;
};

TEST_F(ParticleTest, EmitsAtItsRateUntilParticlesReachTheirLifetime) {
  struct Case {
    float rate, lifetime, seconds;
    int expected;
  } cases[] = {
      {10, 5, 1, 10},    // all still alive
      {30, 5, 2, 60},    // rate scales the count
      {10, 0.5f, 3, 5},  // steady state: rate x lifetime
  };
  for (const Case& c : cases) {
    ParticleEffect* fx = Make(Plain(c.rate, c.lifetime));
    h.StepGameSeconds(c.seconds);
    EXPECT_NEAR(fx->particleCount(), c.expected, 1) << c.rate << "/s for " << c.seconds << " s";
    for (const Particle& p : fx->particles()) EXPECT_LT(p.age, c.lifetime);
    Destroy(&fx->gameObject());
    h.Step();
  }
}

TEST_F(ParticleTest, ParticlesMoveGrowAndFadeOverTheirLife) {
  ParticlePreset presets[] = {ParticlePreset::Flames, ParticlePreset::Smoke, ParticlePreset::Sparkle};
  for (ParticlePreset preset : presets) {
    const ParticleSettings s = ParticleSettings::For(preset);
    EXPECT_LT(s.endColor.a, s.startColor.a) << "every preset fades out";
  }
  ParticleEffect* fx = Make(Plain(10, 2), {5, 1, 0});
  h.StepGameSeconds(1);
  ASSERT_GT(fx->particleCount(), 2);
  const Particle& oldest = fx->particles().front();
  const Particle& newest = fx->particles().back();
  EXPECT_GT(oldest.position.y, newest.position.y) << "they rise along the emitter's up axis";
  EXPECT_NEAR(oldest.position.y - 1, oldest.age, 0.05f) << "at 1 m/s";
  EXPECT_GT(oldest.size, newest.size);
  EXPECT_LT(oldest.color.a, newest.color.a);
  EXPECT_TRUE(fx->bounds().Contains(oldest.position));
  EXPECT_TRUE(fx->bounds().Contains(newest.position));
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndClearEndsThemNow) {
  ParticleEffect* fx = Make(Plain(20, 1));
  h.StepGameSeconds(0.5);
  const int live = fx->particleCount();
  ASSERT_GT(live, 5);
  fx->Stop();
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  h.StepGameSeconds(0.3);
  EXPECT_GT(fx->particleCount(), 0);
  EXPECT_LE(fx->particleCount(), live) << "nothing new after Stop";
  h.StepGameSeconds(0.8);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());

  fx->Play();
  h.StepGameSeconds(0.5);
  EXPECT_GT(fx->particleCount(), 5);
  fx->Clear();
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_TRUE(fx->isEmitting());
}

TEST_F(ParticleTest, WithoutLoopEmissionEndsAfterTheDuration) {
  ParticleSettings s = Plain(10, 5);
  s.loop = false;
  s.duration = 1;
  ParticleEffect* fx = Make(s);
  h.StepGameSeconds(2);
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_NEAR(fx->particleCount(), 10, 1);
}

TEST_F(ParticleTest, GameSpeedZeroFreezesThem) {
  ParticleEffect* fx = Make(Plain(10, 1));
  h.StepGameSeconds(0.5);
  const int count = fx->particleCount();
  ASSERT_GT(count, 0);
  const Particle before = fx->particles().front();
  h.SetTimeScale(0);
  h.Step(120);
  EXPECT_EQ(fx->particleCount(), count);
  EXPECT_EQ(fx->particles().front().position, before.position);
  EXPECT_EQ(fx->particles().front().age, before.age);
  h.SetTimeScale(1);
  h.StepGameSeconds(1.2);
  EXPECT_NE(fx->particles().front().age, before.age);
}

TEST_F(ParticleTest, SameSeedSameParticlesOtherSeedOthers) {
  ParticleSettings s = ParticleSettings::For(ParticlePreset::Flames);
  s.seed = 7;
  ParticleEffect* a = Make(s);
  ParticleEffect* b = Make(s);
  s.seed = 8;
  ParticleEffect* c = Make(s);
  h.StepGameSeconds(0.5);
  ASSERT_GT(a->particleCount(), 5);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  bool differs = false;
  for (int i = 0; i < a->particleCount(); ++i) {
    const auto k = static_cast<size_t>(i);
    EXPECT_EQ(a->particles()[k].position, b->particles()[k].position);
    if (k < c->particles().size() && a->particles()[k].position != c->particles()[k].position) differs = true;
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, DrawnAsCameraFacingInstancesFarToNearInTheSeeThroughPass) {
  MakeCamera("eye", {0, 1, -10}, {0, 1, 0});
  ParticleSettings s = Plain(20, 3);
  s.blend = BlendMode::Alpha;
  s.shapeRadius = 2;
  ParticleEffect* fx = Make(s, {0, 0, 0});
  h.StepGameSeconds(1);
  ASSERT_TRUE(fx->isVisible());
  const FrameView& v = rs.lastView();
  ASSERT_EQ(static_cast<int>(v.transparent.size()), fx->particleCount());
  EXPECT_TRUE(v.opaque.empty());
  const glm::vec3 forward = glm::normalize(glm::vec3(0, 1, 0) - v.cameraPosition);
  float previous = INFINITY, drawnAlpha = 0;
  for (const RenderItem& item : v.transparent) {
    EXPECT_EQ(item.mesh, ParticleEffect::QuadMesh().get());
    EXPECT_EQ(item.material->blend(), BlendMode::Alpha);
    // The quad's normal axis points along the view, so its face is towards the camera.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(item.model[2])), forward), 0.99f);
    const float depth = glm::dot(glm::vec3(item.model[3]) - v.cameraPosition, forward);
    EXPECT_LE(depth, previous + 1e-4f);
    previous = depth;
    drawnAlpha += item.tint.a;
  }
  // The colour over life rides on the instances.
  float liveAlpha = 0;
  for (const Particle& p : fx->particles()) liveAlpha += p.color.a;
  EXPECT_NEAR(drawnAlpha, liveAlpha, 1e-3f);
  EXPECT_LT(drawnAlpha, static_cast<float>(fx->particleCount()) - 1);
}

}  // namespace
