/*
 * Steps small physics scenes to check three pieces of character gear: a parachute, a component
 * that frees an object from its parent, and head tracking. The scenes use the fixture's world,
 * where one step is a 0.02 s frame. The parachute test rebuilds its player for each height, while
 * the head test keeps one body and moves the target, so each row starts from the angles the last
 * one left. Expected values are world positions, speeds and angles in degrees.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "CharacterTestWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/DetachFromParent.h"
#include "kit/character/HeadTracking.h"
#include "kit/character/ParachuteController.h"

using namespace engine;
using namespace character_test;

namespace {

class Gear : public CharacterWorld {};

// Only more than 30 m of fall opens it; an open one slows the fall and closes on landing.
TEST_F(Gear, ParachuteOpensOnlyHighUp) {
  struct Case {
    float height;
    bool opens;
  };
  // The pairs around 30 m pin the threshold: 29.5 must refuse and 30.5 must open.
  const Case cases[] = {{2, false}, {29.5f, false}, {30.5f, true}, {120, true}};
  Floor();
  for (const Case& c : cases) {
    GameObject* go = Player(glm::vec3(0, c.height, 0));
    auto* chute = go->AddComponent<kit::ParachuteController>();
    int opened = 0, closed = 0;
    chute->onOpened.AddListener([&] { ++opened; });
    chute->onClosed.AddListener([&] { ++closed; });
    h.Step();
    EXPECT_EQ(chute->TryOpen(), c.opens) << c.height;
    // The second request fails in every row, either because the chute is already open or because
    // the height is still too low.
    EXPECT_FALSE(chute->TryOpen()) << c.height << ": asking again changes nothing";
    EXPECT_EQ(opened, c.opens ? 1 : 0) << c.height;
    if (c.opens) {
      auto* body = go->GetComponent<Rigidbody>();
      float fastest = 0;
      // Allows at most 3000 frames, 60 s of game time. The closed check comes before the sample,
      // so speed read after closing does not count.
      h.StepUntil(
          [&] {
            if (!chute->isOpen()) return true;
            fastest = std::max(fastest, -body->velocity().y);
            return false;
          },
          50 * 60);
      EXPECT_LT(fastest, chute->descentSpeed + 0.05f) << c.height;
      EXPECT_EQ(closed, 1) << c.height;
      EXPECT_LT(go->transform().position().y, 0.5f) << c.height << ": closed on the ground";
    }
    DestroyImmediate(go);
  }
}

TEST_F(Gear, DetachKeepsTheWorldPose) {
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition(glm::vec3(5, 1, -3));
  car->transform().SetEulerAngles(glm::vec3(0, 90, 0));
  GameObject* officer = GameObject::Create("Officer", &car->transform());
  officer->transform().SetLocalPosition(glm::vec3(0.5f, 0.2f, 1));
  // Seated officers come with the behaviour switched off, as scene data builds them.
  officer->SetActive(false);
  auto* detach = officer->AddComponent<kit::DetachFromParent>();
  // Switched off before the officer becomes active, so the later enable is what detaches it.
  detach->SetEnabled(false);
  officer->SetActive(true);
  ASSERT_EQ(officer->transform().parent(), &car->transform());
  // With the car turned 90 degrees, local (0.5, 0.2, 1) becomes the offset (1, 0.2, -0.5), which
  // puts the officer at about (6, 1.2, -3.5).
  const glm::vec3 pos = officer->transform().position();
  const glm::quat rot = officer->transform().rotation();

  detach->SetEnabled(true);
  EXPECT_EQ(officer->transform().parent(), nullptr);
  EXPECT_LT(glm::distance(officer->transform().position(), pos), 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::abs(glm::dot(officer->transform().rotation(), rot)), 0.9999f);
  car->transform().SetPosition(glm::vec3(50, 0, 0));
  EXPECT_LT(glm::distance(officer->transform().position(), pos), 1e-4f) << "no longer carried";
}

TEST_F(Gear, HeadTurnsTowardsTargetsWithinItsLimits) {
  struct Case {
    const char* what;
    glm::vec3 target;  // the body stands at the origin facing +Z, the head 1.7 m up
    glm::vec2 angles;  // yaw, pitch expected
  };
  // The far left target lies at about -84 degrees and is held at -70; the high one lies at about
  // 85 and is held at 40. A target behind gives zero, not the yaw limit.
  const Case cases[] = {
      {"ahead", {0, 1.7f, 10}, {0, 0}},
      {"45 right", {10, 1.7f, 10}, {45, 0}},
      {"far left, clamped", {-10, 1.7f, 1}, {-70, 0}},
      {"high above, clamped", {0, 40, 3}, {0, 40}},
      {"behind: looks ahead", {0, 1.7f, -10}, {0, 0}},
  };
  GameObject* body = GameObject::Create("Walker");
  GameObject* head = GameObject::Create("Head", &body->transform());
  head->transform().SetLocalPosition(glm::vec3(0, 1.7f, 0));
  GameObject* target = GameObject::Create("Target");
  auto* tracking = body->AddComponent<kit::HeadTracking>();
  tracking->SetHead(&head->transform());
  tracking->SetTarget(&target->transform());
  for (const Case& c : cases) {
    target->transform().SetPosition(c.target);
    h.Step(60);
    EXPECT_NEAR(tracking->currentAngles().x, c.angles.x, 0.5f) << c.what;
    EXPECT_NEAR(tracking->currentAngles().y, c.angles.y, 0.5f) << c.what;
    // The head really looks that way.
    const glm::vec3 f = head->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c.angles.x, 1.0f) << c.what;
    EXPECT_NEAR(glm::degrees(std::asin(f.y)), c.angles.y, 1.0f) << c.what;
  }
  // The limits follow the body: turned to face the target on the left, the head looks straight.
  target->transform().SetPosition(glm::vec3(-10, 1.7f, 0));
  // The target's bearing is -90 degrees in the world, and so is the body's, which leaves 0 between
  // them.
  body->transform().SetEulerAngles(glm::vec3(0, -90, 0));
  h.Step(60);
  EXPECT_NEAR(tracking->currentAngles().x, 0, 0.5f);
}

}  // namespace
