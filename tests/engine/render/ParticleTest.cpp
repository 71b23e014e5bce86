/*
 * Drives ParticleEffect either through whole harness frames or directly with Emit and Simulate,
 * then reads back the live particles or the instances in the renderer's last view. Most cases
 * start from Plain, which takes spread and gravity out so that counts and positions follow from
 * simple arithmetic. Tests that loop over cases destroy the effect and step once before the next
 * case, because leftovers would still be alive and be counted in the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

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
  // Size grows from 1 to 3 while alpha falls from 1 to 0; halfway through life a particle has size
  // 2 and colour {1, 0.5, 0.5, 0.5}.
  s.startSize = 1;
  s.endSize = 3;
  s.startColor = {1, 1, 1, 1};
  s.endColor = {1, 0, 0, 0};
  s.gravity = glm::vec3(0.0f);
  // Far above the counts reached here, so the cap does not distort rate x lifetime.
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
  // Must be declared before rs: members are initialised in declaration order, and rs is bound to a
  // system installed in this harness's engine.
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
    // The slack of one covers a particle born or expiring right at a step's edge. In the last case
    // 3 s is six lifetimes, long enough for births and deaths to balance at 10 x 0.5 = 5.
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
  // Particles are kept in order of birth, oldest first. These are references into the effect's own
  // storage, so no step may run while they are in use.
  const Particle& oldest = fx->particles().front();
  const Particle& newest = fx->particles().back();
  EXPECT_GT(oldest.position.y, newest.position.y) << "they rise along the emitter's up axis";
  // Without gravity, the height above the emitter (which stands at y = 1) equals speed times age:
  // at age 0.9 the particle is near y = 1.9.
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
  // Playing covers live particles as well as emission, so it outlasts Stop until the last particle
  // is gone.
  EXPECT_TRUE(fx->isPlaying());
  h.StepGameSeconds(0.3);
  EXPECT_GT(fx->particleCount(), 0);
  EXPECT_LE(fx->particleCount(), live) << "nothing new after Stop";
  // 0.3 + 0.8 = 1.1 s since Stop, more than the lifetime of 1 s, so even a particle born just
  // before Stop has ended.
  h.StepGameSeconds(0.8);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());

  fx->Play();
  h.StepGameSeconds(0.5);
  EXPECT_GT(fx->particleCount(), 5);
  // Unlike Stop, Clear removes the particles at once but leaves emission running.
  fx->Clear();
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_TRUE(fx->isEmitting());
}

TEST_F(ParticleTest, WithoutLoopEmissionEndsAfterTheDuration) {
  ParticleSettings s = Plain(10, 5);
  s.loop = false;
  s.duration = 1;
  ParticleEffect* fx = Make(s);
  // One second of emission at 10 per second gives about 10 particles; at 2 s the oldest are 2 s
  // into a life of 5 s, so all of them are still there.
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
  // A copy, not a reference, since it is compared with the state after later steps.
  const Particle before = fx->particles().front();
  h.SetTimeScale(0);
  h.Step(120);
  EXPECT_EQ(fx->particleCount(), count);
  EXPECT_EQ(fx->particles().front().position, before.position);
  EXPECT_EQ(fx->particles().front().age, before.age);
  h.SetTimeScale(1);
  // Longer than the lifetime of 1 s, so the front particle is now a later one, close to its end,
  // while the saved one was about half way.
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
    // The third effect may hold fewer particles, hence the bound check; one differing position is
    // enough to show that the seed matters.
    if (k < c->particles().size() && a->particles()[k].position != c->particles()[k].position) differs = true;
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, DrawnAsCameraFacingInstancesFarToNearInTheSeeThroughPass) {
  MakeCamera("eye", {0, 1, -10}, {0, 1, 0});
  ParticleSettings s = Plain(20, 3);
  s.blend = BlendMode::Alpha;
  // Scatters the births around the emitter, so birth order is not depth order and the far-to-near
  // check needs real sorting.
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
    // Column 3 of the model matrix is the instance's position; its projection on the view
    // direction is the depth. Starting from infinity lets the first item pass, and the small slack
    // tolerates rounding between near-equal depths.
    const float depth = glm::dot(glm::vec3(item.model[3]) - v.cameraPosition, forward);
    EXPECT_LE(depth, previous + 1e-4f);
    previous = depth;
    drawnAlpha += item.tint.a;
  }
  // The colour over life rides on the instances.
  float liveAlpha = 0;
  for (const Particle& p : fx->particles()) liveAlpha += p.color.a;
  EXPECT_NEAR(drawnAlpha, liveAlpha, 1e-3f);
  // Guards against instances drawn at full alpha. After 1 s of a 3 s life alphas run from 1 down
  // to about 2/3, so 20 particles sum to roughly 16.7, well below 19.
  EXPECT_LT(drawnAlpha, static_cast<float>(fx->particleCount()) - 1);
}

// Each particle picks its start size, speed, lifetime and rotation within its range, and the picks
// spread over the range rather than sitting at one end.
TEST_F(ParticleTest, RangesGiveEachParticleItsOwnValueAcrossTheRange) {
  struct Case {
    const char* name;
    void (*set)(ParticleSettings&, ParticleRange);
    float (*read)(const Particle&);
    ParticleRange range;
  } cases[] = {
      {"size",
       [](ParticleSettings& s, ParticleRange r) { s.startSize = r; },
       [](const Particle& p) { return p.startSize; },
       {0.2f, 0.8f}},
      {"speed",
       [](ParticleSettings& s, ParticleRange r) { s.startSpeed = r; },
       [](const Particle& p) { return glm::length(p.velocity); },
       {2, 6}},
      {"lifetime",
       [](ParticleSettings& s, ParticleRange r) { s.lifetime = r; },
       [](const Particle& p) { return p.lifetime; },
       {3, 5}},
      {"rotation",
       [](ParticleSettings& s, ParticleRange r) { s.startRotation = r; },
       [](const Particle& p) { return p.rotation; },
       {-90, 90}},
  };
  for (const Case& c : cases) {
    // Rate 0 leaves Emit as the sole source, so exactly the 300 particles asked for are measured,
    // before any step has aged or moved them.
    ParticleSettings s = Plain(0, 10);
    c.set(s, c.range);
    ParticleEffect* fx = Make(s);
    fx->Emit(300);
    float lo = INFINITY, hi = -INFINITY;
    for (const Particle& p : fx->particles()) {
      lo = std::min(lo, c.read(p));
      hi = std::max(hi, c.read(p));
    }
    const float span = c.range.max - c.range.min;
    EXPECT_GE(lo, c.range.min - 1e-4f) << c.name;
    EXPECT_LE(hi, c.range.max + 1e-4f) << c.name;
    // The extremes must fall in the outer tenths: for sizes 0.2 to 0.8 the span is 0.6, so the
    // smallest is below 0.26 and the largest above 0.74. With 300 even draws, missing a tenth is
    // practically impossible.
    EXPECT_LT(lo, c.range.min + span * 0.1f) << c.name;
    EXPECT_GT(hi, c.range.max - span * 0.1f) << c.name;
    Destroy(&fx->gameObject());
    h.Step();
  }
  // A particle ends in proportion to its own start, and turns at its own speed.
  ParticleSettings s = Plain(0, 1);
  s.startSize = {1, 3};
  s.endSize = 4;  // for one starting at the middle, 2: twice the start
  s.rotationSpeed = 90;
  ParticleEffect* fx = Make(s);
  fx->Emit(20);
  fx->Simulate(0.5f);
  for (const Particle& p : fx->particles()) {
    // The end size is scaled by the particle's own start: 4 over the middle start of 2 is a factor
    // of 2, hence 1.5 at half life. A particle starting at 3 is then 4.5, not 3.5 as it would be
    // if all ended at 4.
    EXPECT_NEAR(p.size, p.startSize * 1.5f, 1e-4f);
    EXPECT_NEAR(p.rotation, 45, 1e-3f);
  }
}

TEST(ParticleColorTest, ARampOfKeysColoursTheLifePiecewise) {
  ParticleSettings s;
  s.startColor = {1, 1, 1, 1};
  s.endColor = {0, 0, 0, 0};
  EXPECT_EQ(s.ColorAt(0.25f), glm::vec4(0.75f)) << "without a ramp: start to end";
  s.colorOverLife = {{0.0f, {1, 1, 0.5f, 1}}};
  EXPECT_EQ(s.ColorAt(0.25f), glm::vec4(0.75f)) << "one key is no ramp";
  // With two or more keys the ramp replaces startColor and endColor. The first and last keys hold
  // outside their times, and between keys the mix is linear: life 0.3 is halfway from 0.1 to 0.5,
  // which gives {1, 0.5, 0, 0.75}.
  s.colorOverLife = {{0.1f, {1, 1, 0, 1}}, {0.5f, {1, 0, 0, 0.5f}}, {0.9f, {0, 0, 1, 0}}};
  const struct {
    float life;
    glm::vec4 colour;
  } cases[] = {
      {0.0f, {1, 1, 0, 1}},    {0.1f, {1, 1, 0, 1}},           {0.3f, {1, 0.5f, 0, 0.75f}},
      {0.5f, {1, 0, 0, 0.5f}}, {0.7f, {0.5f, 0, 0.5f, 0.25f}}, {0.9f, {0, 0, 1, 0}},
      {1.0f, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    const glm::vec4 got = s.ColorAt(c.life);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(got[i], c.colour[i], 1e-5f) << "life " << c.life << " channel " << i;
  }
}

// Sparks are drawn as streaks along their motion on screen, as long as the way they cover in the
// stretch time; flying straight at the camera they are plain spots.
TEST_F(ParticleTest, StretchedParticlesLieAlongTheirMotion) {
  MakeCamera("eye", {0, 0, -10}, {0, 0, 0});
  struct Case {
    glm::vec3 up;  // the emitter's up axis: the way the particle flies
    float length;
    glm::vec3 along;
  } cases[] = {
      {{1, 0, 0}, 20 * 0.1f, {1, 0, 0}},
      {{0, 1, 0}, 20 * 0.1f, {0, 1, 0}},
      {{0, 0, -1}, 0.2f, {0, 1, 0}},  // towards the camera: size by size
  };
  for (const Case& c : cases) {
    ParticleSettings s = Plain(0, 5);
    s.startSpeed = 20;
    s.startSize = 0.2f;
    s.endSize = 0.2f;
    s.shape = ParticleShape::Stretched;
    s.stretchSeconds = 0.1f;
    ParticleEffect* fx = Make(s);
    // Turns the emitter's own up axis onto the direction under test, since particles leave along
    // it.
    fx->transform().SetRotation(glm::quat(glm::vec3(0, 1, 0), c.up));
    fx->Emit(1);
    h.Step();
    const FrameView& v = rs.lastView();
    ASSERT_EQ(v.transparent.size(), 1u);
    const glm::mat4& m = v.transparent[0].model;
    // Column 1 carries the streak's length and column 0 its width. At 20 m/s for 0.1 s the length
    // is 2; seen head-on there is no motion on screen, so it falls back to the particle's size,
    // 0.2.
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), c.length, 1e-3f) << c.up.x << c.up.y << c.up.z;
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 0.2f, 1e-3f);
    // The absolute value accepts a streak axis pointing either way, as both cover the same line.
    EXPECT_GT(std::abs(glm::dot(glm::normalize(glm::vec3(m[1])), c.along)), 0.999f);
    // Its particle would live for 5 s, and the next case expects a single instance in the view.
    Destroy(&fx->gameObject());
    h.Step();
  }
}

// Lives shorter than a frame: what was born and died within one step is never kept or drawn; what
// is left is exactly the share born in the last lifetime of the step.
TEST_F(ParticleTest, LivesShorterThanAStepAreHandledExactly) {
  MakeCamera("eye", {0, 1, -10}, {0, 1, 0});
  const struct {
    float rate, lifetime, step;
    int alive;
  } cases[] = {
      {1000, 0.005f, 0.02f, 5},
      {1000, 0.0149f, 0.02f, 15},
      {37, 0.001f, 0.02f, 0},  // none is born in the last millisecond of these steps
  };
  for (const auto& c : cases) {
    ParticleEffect* fx = Make(Plain(c.rate, c.lifetime));
    for (int i = 0; i < 10; ++i) {
      fx->Simulate(c.step);
      // The survivors number rate x lifetime, whatever the step: 1000 x 0.005 = 5, although 20 are
      // born in each step of 0.02 s.
      EXPECT_NEAR(fx->particleCount(), c.alive, 1) << c.rate << " / " << c.lifetime;
      for (const Particle& p : fx->particles()) {
        EXPECT_LT(p.age, p.lifetime);
        // These lifetimes are shorter than the step, so a survivor must have been born within the
        // step just simulated.
        EXPECT_LE(p.age, c.step);
      }
    }
    fx->Stop();
    fx->Simulate(c.step);
    EXPECT_EQ(fx->particleCount(), 0) << "none stays past its life";
    Destroy(&fx->gameObject());
    h.Step();
  }
  // The same emitter run through whole frames, to check the list of drawn instances and not just
  // the particle count.
  Make(Plain(37, 0.001f));
  for (int i = 0; i < 5; ++i) {
    h.Step();
    EXPECT_TRUE(rs.lastView().transparent.empty()) << "never drawn";
  }
}

}  // namespace
