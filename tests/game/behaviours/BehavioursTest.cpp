/*
 * Runs small motion, colour, light and lifetime components on real game objects and compares the
 * result with rates worked out by hand. Frames last a fixed tenth of a second, so ten of them make
 * one game second and per-frame rates can be told from per-second ones. Tests set a component's
 * fields first and then step the harness, since the work happens in its frames. Those that need a
 * mesh or a material install the null renderer before creating them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/behaviours/DestroyAfterSomeTime.h"
#include "game/behaviours/LerpColor.h"
#include "game/behaviours/Movement.h"
#include "game/behaviours/Rotate.h"
#include "game/behaviours/Rotate2d.h"
#include "game/behaviours/Rotate_Move.h"
#include "game/behaviours/Rotate_Object.h"
#include "game/behaviours/Rotator.h"
#include "game/behaviours/SynchronizeLights.h"

namespace {

using engine::GameObject;

engine::HarnessOptions TenthFrames() {
  engine::HarnessOptions o;
  o.frameTime = 0.1;
  return o;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own harness and
// none of the objects of another.
class Behaviours : public ::testing::Test {
 protected:
  engine::Harness h{TenthFrames()};
};

glm::quat Turned(const GameObject& go) { return go.transform().localRotation(); }

// Gives the signed turn in degrees about an axis. A quaternion's angle has no sign of its own, so
// the sign comes from comparing its axis with the one asked for: 20 degrees about -z, asked about
// +z, gives -20. It assumes the turn really is about that line; a tilt off it would not show.
float AngleAbout(const glm::quat& q, const glm::vec3& axis) {
  const float angle = glm::degrees(glm::angle(q));
  return glm::dot(glm::axis(q), axis) < 0 ? -angle : angle;
}

// The axis name is matched exactly: "Y" and the empty string turn nothing. At 10 degrees per
// frame, three frames give 30, whatever the frame time.
TEST_F(Behaviours, RotatorTurnsPerFrameAboutTheNamedAxisOnly) {
  const struct {
    const char* axis;
    glm::vec3 expected;  // turn in degrees after 3 frames at 10 per frame
  } cases[] = {{"x", {30, 0, 0}}, {"y", {0, 30, 0}}, {"z", {0, 0, 30}}, {"Y", {0, 0, 0}}, {"", {0, 0, 0}}};
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create(std::string("Spinner") + c.axis);
    auto* r = go->AddComponent<game::Rotator>();
    r->axisToRotate = c.axis;
    r->Speed = 10;
    h.Step(3);
    const glm::quat expected(glm::radians(c.expected));
    // q and -q are the same rotation, so the sign of the dot product is dropped. The limit of
    // 0.99999 allows a difference of about half a degree.
    EXPECT_GT(std::abs(glm::dot(Turned(*go), expected)), 0.99999f) << "axis '" << c.axis << "'";
  }
}

TEST_F(Behaviours, SpinsAndMovesAtTheirRates) {
  GameObject* spin = GameObject::Create("Spin");
  spin->transform().SetEulerAngles({0, 20, 0});
  spin->AddComponent<game::Rotate>();
  GameObject* dial = GameObject::Create("Dial");
  dial->AddComponent<game::Rotate2d>()->speed = 2;
  GameObject* local = GameObject::Create("Local");
  auto* rl = local->AddComponent<game::Rotate_Move>();
  rl->TurnZ = 0.5f;  // a hundred times faster in its own space: 50 per second
  GameObject* mover = GameObject::Create("Mover");
  mover->transform().SetEulerAngles({0, 90, 0});  // its own x is the world's -z
  mover->AddComponent<game::Rotate_Move>()->MoveX = 1;
  GameObject* global = GameObject::Create("Global");
  auto* rg = global->AddComponent<game::Rotate_Move>();
  rg->World = true;
  rg->TurnZ = 50;
  rg->MoveY = 2;
  GameObject* wheel = GameObject::Create("Wheel");
  auto* turner = GameObject::Create("Turner")->AddComponent<game::Rotate_Object>();
  turner->speed = 90;
  turner->target = wheel;
  GameObject* drift = GameObject::Create("Drift");
  drift->AddComponent<game::Movement>()->movementVector = {0, 0, -3};
  h.Step();  // the first frame starts them
  // The checks below pick objects by their place in this list, so its order must stay in step with
  // the indices: 4 is the wheel, for instance, not the object that turns it.
  const std::vector<GameObject*> all{spin, dial, local, global, wheel, drift, mover};
  std::vector<glm::quat> turn0;
  std::vector<glm::vec3> at0;
  for (GameObject* go : all) {
    turn0.push_back(go->transform().rotation());
    at0.push_back(go->transform().position());
  }
  const float t0 = engine::Time::time();
  h.Step(10);
  // Rates per second are scaled by the time the engine's clock really advanced, about one second
  // here. Rotate2d is the exception: it turns 2 degrees a frame, so its ten frames give 20.
  const float dt = engine::Time::time() - t0;
  // The change since the first sample, taken in world space. Measuring the change rather than the
  // final rotation lets objects start out turned, as Spin does by 20 degrees.
  const auto turned = [&](size_t k, const glm::vec3& axis) {
    return AngleAbout(all[k]->transform().rotation() * glm::inverse(turn0[k]), axis);
  };

  EXPECT_NEAR(turned(0, {0, 1, 0}), 100 * dt, 0.05f) << "Rotate";
  EXPECT_NEAR(turned(1, {0, 0, 1}), 2 * 10, 0.01f) << "Rotate2d, per frame";
  EXPECT_NEAR(turned(2, {0, 0, 1}), 50 * dt, 0.05f) << "Rotate_Move in its own space";
  EXPECT_NEAR(all[6]->transform().position().z - at0[6].z, -1 * dt, 1e-3f) << "moving in its own space";
  EXPECT_NEAR(turned(3, {0, 0, 1}), 50 * dt, 0.05f) << "Rotate_Move in the world";
  EXPECT_NEAR(all[3]->transform().position().y - at0[3].y, 2 * dt, 1e-3f);
  EXPECT_NEAR(turned(4, {0, 1, 0}), 90 * dt, 0.05f) << "Rotate_Object";
  EXPECT_NEAR(all[5]->transform().position().z - at0[5].z, -3 * dt, 1e-3f) << "Movement";
}

TEST_F(Behaviours, LerpColorWithTimeTwoHoldsEachEndAndComesBack) {
  GameObject* go = GameObject::Create("Badge");
  auto* image = go->AddComponent<engine::Image>();
  auto* lerp = go->AddComponent<game::LerpColor>();
  lerp->time = 2;
  lerp->StartColor = {1, 0, 0, 1};
  lerp->EndColor = {0, 0, 1, 1};
  const struct {
    float t;
    float blend;
  } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {2, 1}, {3, 1}, {3.5f, 0.5f}, {4, 0}, {5, 1}};
  // The blend climbs during the first second, stays at 1 until second 3 and is back at 0 at second
  // 4. At 3.5 it is half way down, and at 5 it has climbed again, so a round takes four seconds.
  for (const auto& c : cases) EXPECT_NEAR(lerp->BlendAt(c.t), c.blend, 1e-5f) << "at " << c.t;
  h.StepGameSeconds(1.0);
  const float f = lerp->BlendAt(engine::Time::time());
  // From red to blue, the blue channel equals the blend and the red one is what remains of 1.
  EXPECT_NEAR(image->color.b, f, 1e-5f);
  EXPECT_NEAR(image->color.r, 1 - f, 1e-5f);
}

TEST_F(Behaviours, LerpColorOnAMeshColoursItsOwnMaterial) {
  engine::InstallRender(h.engine(), engine::RenderMode::Null);
  auto shared = engine::Material::CreateLit({1, 1, 1, 1});
  GameObject* go = GameObject::Create("Lamp");
  auto* r = go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), shared);
  auto* lerp = go->AddComponent<game::LerpColor>();
  lerp->isText = false;
  lerp->StartColor = {0, 0, 0, 1};
  lerp->EndColor = {0, 1, 0, 1};
  h.StepGameSeconds(0.5);
  EXPECT_GT(r->material()->color().g, 0.3f);
  EXPECT_EQ(shared->color(), glm::vec4(1)) << "the shared material stays";
}

TEST_F(Behaviours, SynchronizeLightsWritesDirectionAndColourOfEachLightThatIsSet) {
  engine::InstallRender(h.engine(), engine::RenderMode::Null);
  GameObject* sun = GameObject::Create("Sun");
  // A quarter turn about x points the light's forward axis from +z straight down. The vector
  // written to the material is the opposite one, so its y is expected to be +1.
  sun->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetColor({1, 0.9f, 0.8f, 1});
  GameObject* go = GameObject::Create("Water");
  auto* r =
      go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::CreateLit({1, 1, 1, 1}));
  go->AddComponent<game::SynchronizeLights>()->light0 = light;
  h.Step();
  const glm::vec4 dir = r->material()->GetVector("_LightDirection0");
  EXPECT_NEAR(dir.y, 1, 1e-5f) << "turned down 90 degrees, its back faces up";
  EXPECT_EQ(dir.w, 0);
  EXPECT_EQ(r->material()->GetVector("_MyLightColor0"), glm::vec4(1, 0.9f, 0.8f, 1));
  // Light 1 was never set, so its property is missing from the material altogether, not present
  // with a zero value.
  EXPECT_EQ(r->material()->FindVector("_LightDirection1"), nullptr);
}

TEST_F(Behaviours, DestroyAfterSomeTimeUnpausesAndGoesOnTime) {
  // In a paused game a timer on game time would never run out, so the component has to set the
  // speed back to 1 itself.
  h.SetTimeScale(0);
  GameObject* go = GameObject::Create("Banner");
  go->AddComponent<game::DestroyAfterSomeTime>()->TimeToDestroy = 1.5f;
  h.Step();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The checks lie on either side of the 1.5 s lifetime, with at least a frame to spare before it,
  // so that rounding in the summed frame times does not decide the result.
  h.StepGameSeconds(1.3);
  EXPECT_TRUE(GameObject::Find("Banner"));
  h.StepGameSeconds(0.3);
  EXPECT_FALSE(GameObject::Find("Banner"));
}

}  // namespace
