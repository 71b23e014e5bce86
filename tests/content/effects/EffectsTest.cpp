/*
 * Checks the game's visual effects by spawning them in a headless scene and reading their
 * particles, lights and lines as time is stepped. The fixture registers the effects, after which
 * they can be loaded by path and instantiated; some tests call the Make functions directly
 * instead. One-shot effects must remove their own object, while continuous ones keep it and are
 * turned on and off through their control. The remaining cases look at amount, direction, starting
 * position and timing. Effects are found by clone name wherever their object may already be gone.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "content/effects/EffectControl.h"
#include "content/effects/EffectPaths.h"
#include "content/effects/Effects.h"
#include "content/effects/Tracer.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"

using namespace engine;
namespace fx = content::effects;

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  // h has to stay declared above rs, since members are initialised in declaration order and rs is
  // made from h.engine().
  EffectsTest() : rs(InstallRender(h.engine(), RenderMode::Null)) {
    Display::Set(1280, 720);
    content::RegisterEffects();
  }
  // Keeps what follows the last slash, so "a/b/Spark" becomes "Spark(Clone)". Without a slash,
  // rfind gives npos, adding 1 wraps to 0, and the whole path is kept.
  static std::string CloneName(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1)) + "(Clone)";
  }
  GameObject* Spawn(std::string_view path, const glm::vec3& at = {0, 1, 0}) {
    // The quaternion is given w first, so this is no rotation.
    return Instantiate(Resources::Load(path), at, glm::quat(1, 0, 0, 0));
  }
  static int Particles(const GameObject& go) {
    int n = 0;
    // Adds up the whole hierarchy, because an effect may be made of several particle parts.
    for (const ParticleEffect* p : go.GetComponentsInChildren<ParticleEffect>()) n += p->particleCount();
    return n;
  }
  Harness h;
  RenderSystem& rs;
};

TEST_F(EffectsTest, EveryPathBuildsItsEffect) {
  for (std::string_view path : fx::kAllPaths) {
    ASSERT_TRUE(Resources::Has(path)) << path;
    GameObject* go = Spawn(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_EQ(go->name(), CloneName(path));
    // An effect may draw with a line and have no particles at all, so either one will do.
    const bool drawsSomething =
        !go->GetComponentsInChildren<ParticleEffect>().empty() || go->GetComponent<LineRenderer>() != nullptr;
    EXPECT_TRUE(drawsSomething) << path;
  }
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
}

// One-shot effects show at once and are gone, object and all, within their lifetime. The limits
// lie under each effect's safety cap, so passing means the parts themselves ran out.
TEST_F(EffectsTest, OneShotEffectsShowAndRemoveThemselves) {
  struct Case {
    std::string_view path;
    double gone;  // seconds
  } cases[] = {
      {fx::kMuzzleFlash, 0.15},
      {fx::kTracer, 0.15},
      {fx::kImpactSparks, 0.6},
      {fx::kExplosion, 3.6},
  };
  for (const Case& c : cases) {
    GameObject* go = Spawn(c.path);
    ASSERT_NE(go, nullptr);
    h.Step();
    ASSERT_NE(h.Find(CloneName(c.path)), nullptr) << c.path << " lasts more than a frame";
    // Line effects have no particles to count.
    if (go->GetComponent<LineRenderer>() == nullptr) {
      EXPECT_GT(Particles(*go), 0) << c.path;
    }
    h.StepGameSeconds(c.gone);
    // Searches by name and leaves go alone, because the object it points to should have been
    // destroyed by now.
    EXPECT_EQ(h.Find(CloneName(c.path)), nullptr) << c.path << " still there after " << c.gone << " s";
  }
}

// Continuous effects emit while on, keep their object while off (a car may burn again), and
// let the last particles die out after a stop.
TEST_F(EffectsTest, ContinuousEffectsEmitWhileOnAndStopWhenOff) {
  for (std::string_view path : {fx::kTyreDust, fx::kCarSmoke, fx::kCarFire, fx::kJetpackFlame}) {
    GameObject* go = Spawn(path);
    auto* control = go->GetComponent<content::EffectControl>();
    ASSERT_NE(control, nullptr) << path;
    // Tyre dust stays silent until it is told of a slip, so it is checked at rest first and then
    // set to a full skid to join the common checks.
    if (auto* dust = go->GetComponent<content::TyreDust>()) {
      h.StepGameSeconds(1);
      EXPECT_EQ(Particles(*go), 0) << "no dust before the tyre slips";
      dust->SetSlip(1);
    }
    EXPECT_TRUE(control->isEmitting()) << path;
    h.StepGameSeconds(1);
    EXPECT_GT(Particles(*go), 3) << path;
    h.StepGameSeconds(10);
    // Compares with the original pointer, so an effect that ended and was replaced by another of
    // the same name would fail.
    ASSERT_EQ(h.Find(CloneName(path)), go) << path << " keeps running";
    EXPECT_GT(Particles(*go), 3) << path;

    control->SetEmitting(false);
    EXPECT_FALSE(control->isEmitting());
    // Long enough for particles already in the air to live out their time once emission has
    // stopped.
    h.StepGameSeconds(4);
    EXPECT_EQ(Particles(*go), 0) << path;
    EXPECT_EQ(control->particleCount(), 0);
    ASSERT_EQ(h.Find(CloneName(path)), go) << path << " waits to be switched on again";

    control->SetEmitting(true);
    h.StepGameSeconds(0.5);
    EXPECT_GT(Particles(*go), 0) << path;
    Destroy(go);
    h.Step();
  }
}

TEST_F(EffectsTest, TyreDustThickensWithSlip) {
  // The ranges for slips of 0.3 and 1 do not meet, at most 25 against at least 30, so passing both
  // shows that more slip gives more dust.
  struct Case {
    float slip;
    int atLeast, atMost;  // live particles after a second
  } cases[] = {
      {0, 0, 0},     {content::TyreDust::kGripSlip * 0.5f, 0, 0},  // gripping
      {0.3f, 8, 25}, {1, 30, 45},
      {3, 30, 45},  // beyond a full skid counts as one
  };
  for (const Case& c : cases) {
    GameObject* go = content::MakeTyreDust(nullptr);
    auto* dust = go->GetComponent<content::TyreDust>();
    dust->SetSlip(c.slip);
    h.StepGameSeconds(1);
    EXPECT_GE(dust->particleCount(), c.atLeast) << "slip " << c.slip;
    EXPECT_LE(dust->particleCount(), c.atMost) << "slip " << c.slip;
    Destroy(go);
    h.Step();
  }
}

TEST_F(EffectsTest, ExplosionSpawnsEveryPart) {
  const glm::vec3 at(10, 0, 5);
  GameObject* go = Spawn(fx::kExplosion, at);
  const char* parts[] = {"Flash", "Fireball", "Smoke", "Debris", "Sparks"};
  Light* flash = go->GetComponentInChildren<Light>();
  ASSERT_NE(flash, nullptr);
  // Read before any step, while the flash is still at its start.
  EXPECT_GT(flash->intensity(), 1);
  std::set<std::string> seen;
  // The smoke comes a moment late; every part has shown within the first half second.
  for (int frame = 0; frame < 30; ++frame) {
    h.Step();
    for (const char* part : parts) {
      Transform* t = go->transform().Find(part);
      ASSERT_NE(t, nullptr) << part;
      auto* p = t->gameObject().GetComponent<ParticleEffect>();
      ASSERT_NE(p, nullptr) << part;
      EXPECT_FALSE(p->isEmitting()) << part << " is a burst, not a stream";
      // insert reports true only the first time a part is added, and the count is tested before
      // it. Positions are therefore checked on the first frame a part has particles, before they
      // have spread from the centre.
      if (p->particleCount() > 0 && seen.insert(part).second) {
        for (const Particle& q : p->particles()) EXPECT_LT(glm::length(q.position - at), 3.0f) << part;
      }
    }
  }
  // A part that never showed a particle is missing from the set.
  EXPECT_EQ(seen.size(), std::size(parts));
  // Brings the explosion to about 0.8 s: 30 frames and then 0.3 s.
  h.StepGameSeconds(0.3);
  EXPECT_LT(flash->intensity(), 0.01f) << "the flash is over";
  // Debris thrown up comes back down.
  h.StepGameSeconds(0.6);
  const ParticleEffect* debris = go->transform().Find("Debris")->gameObject().GetComponent<ParticleEffect>();
  // Some debris must still be alive, or the loop below would pass without checking anything.
  ASSERT_GT(debris->particleCount(), 0);
  for (const Particle& q : debris->particles()) EXPECT_LT(q.velocity.y, 0) << "debris falls";
}

// Each directional effect sprays where its root points, not where the engine's default axis is.
TEST_F(EffectsTest, DirectionalEffectsSprayAlongTheirAim) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    GameObject* (*make)(Transform* aim);
    const char* part;
    glm::vec3 expected;  // world direction of travel
  } cases[] = {
      {"muzzle flash", [](Transform* aim) { return content::MakeMuzzleFlash(aim); }, "Flame", {1, 0, 0}},
      {"impact sparks",
       [](Transform* aim) { return content::MakeImpactSparks(aim->position(), aim->forward()); },
       "Sparks",
       {1, 0, 0}},
      {"jetpack flame", [](Transform* aim) { return content::MakeJetpackFlame(aim); }, "Core", {0, -1, 0}},
  };
  for (const Case& c : cases) {
    GameObject* aim = GameObject::Create("Aim");
    aim->transform().SetPosition({0, 5, 0});
    // A quarter turn about Y takes forward from +Z to +X, so an effect that ignored its aim would
    // spray along the wrong axis. The turn leaves down unchanged, which is why the jetpack still
    // expects -Y.
    aim->transform().SetEulerAngles({0, 90, 0});  // forward is +X
    GameObject* go = c.make(&aim->transform());
    h.Step(2);
    const ParticleEffect* p = go->transform().Find(c.part)->gameObject().GetComponent<ParticleEffect>();
    ASSERT_GT(p->particleCount(), 0) << c.what;
    glm::vec3 sum(0.0f);
    // Summing the velocities evens out the spread of single particles and leaves the main
    // direction.
    for (const Particle& q : p->particles()) sum += q.velocity;
    // A dot product of unit vectors above 0.9 keeps the main direction within about 26 degrees of
    // the expected one.
    EXPECT_GT(glm::dot(glm::normalize(sum), c.expected), 0.9f) << c.what;
    Destroy(aim);
    Destroy(go);
    h.Step();
  }
}

// Fresh sparks and their glow start in front of the wall they hit, or the wall hides half of
// them; made outside a template build, the parts burst the moment they are added.
TEST_F(EffectsTest, ImpactSparksStartInFrontOfTheSurface) {
  // The wall faces -Z, so the dot product below is the distance in front of it. A particle at z =
  // 1.9 gives (1.9 - 2) * -1 = 0.1 and passes, while one at z = 2.1 gives -0.1 and fails.
  const glm::vec3 at(3, 1, 2), normal(0, 0, -1);
  GameObject* go = content::MakeImpactSparks(at, normal);
  for (const char* part : {"Sparks", "Flash"}) {
    const ParticleEffect* p = go->transform().Find(part)->gameObject().GetComponent<ParticleEffect>();
    ASSERT_GT(p->particleCount(), 0) << part;
    for (const Particle& q : p->particles()) EXPECT_GT(glm::dot(q.position - at, normal), 0.02f) << part;
  }
}

TEST_F(EffectsTest, TracerRunsFromMuzzleToHitAndFades) {
  const glm::vec3 muzzle(1, 1.5f, 0), hit(1, 1.5f, 20);
  GameObject* go = content::MakeTracer(muzzle, hit);
  auto* line = go->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positionCount(), 2);
  // Line points are stored in the object's own space, so they are taken to world space before
  // being compared with the muzzle and the hit.
  auto world = [&](int i) { return go->transform().TransformPoint(line->GetPosition(i)); };
  EXPECT_LT(glm::length(world(0) - muzzle), 0.01f);
  EXPECT_LT(glm::length(world(1) - hit), 0.01f);
  const float alpha = line->endColor().a;
  // Half the lifetime leaves the tracer alive, so line can still be read.
  h.StepGameSeconds(content::Tracer::kLifetime * 0.5f);
  EXPECT_LT(line->endColor().a, alpha);
  EXPECT_LT(glm::length(world(1) - hit), 0.01f) << "the head stays on the hit";
  EXPECT_GT(glm::length(world(0) - muzzle), 1.0f) << "the tail runs after it";
  // The shot is 20 units long. The tail must have moved more than 1 unit from the muzzle and also
  // be nearer the hit than the muzzle was, so it cannot have run the wrong way.
  EXPECT_LT(glm::length(world(0) - hit), glm::length(hit - muzzle));
}

}  // namespace
