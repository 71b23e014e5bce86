#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "game/cameras/DroneCamera.h"
#include "game/cameras/FollowTargetCamera.h"

namespace {

using engine::GameObject;

struct Follow {
  GameObject* target;
  game::FollowTargetCamera* camera;
};

Follow MakeFollow(glm::vec3 cameraAt) {
  GameObject* target = GameObject::Create("Car");
  GameObject* rig = GameObject::Create("Rig");
  rig->transform().SetPosition(cameraAt);
  auto* follow = rig->AddComponent<game::FollowTargetCamera>();
  follow->Target = &target->transform();
  return {target, follow};
}

// Each frame covers force × frame time of the way, so it closes in without overshooting and
// arrives within a second at the default force; a force past one frame's worth lands at once.
TEST(FollowTargetCameraTest, CatchesUpByItsForceAndNeverOvershoots) {
  engine::Harness h;  // 1/60 s frames
  Follow f = MakeFollow({0, 0, -20});
  h.Step();
  EXPECT_NEAR(f.camera->transform().position().z, -20 + 20 * 10.0f / 60.0f, 1e-3f);
  float last = f.camera->transform().position().z;
  for (int i = 0; i < 59; ++i) {
    h.Step();
    const float z = f.camera->transform().position().z;
    ASSERT_GT(z, last);
    ASSERT_LE(z, 0.0f);
    last = z;
  }
  EXPECT_LT(-last, 0.01f);

  f.target->transform().SetPosition({30, 2, 5});
  f.camera->PositionFolowForce = 600;  // ten frames' worth
  h.Step();
  const glm::vec3 at = f.camera->transform().position();
  EXPECT_NEAR(glm::length(at - glm::vec3(30, 2, 5)), 0.0f, 1e-4f);
}

// Whatever the target does, the camera ends up looking along the target's heading over the
// ground: a car rolled onto its roof or nosing down a ramp tips no horizon; a target pointing
// straight up leaves the world's forward.
TEST(FollowTargetCameraTest, KeepsALevelHorizon) {
  struct Case {
    glm::vec3 targetEuler;
    glm::vec3 heading;
  };
  const Case cases[] = {
      {{0, 90, 180}, {1, 0, 0}},   // on its roof, facing east
      {{35, 0, 25}, {0, 0, 1}},    // nose down and banked
      {{0, -90, 60}, {-1, 0, 0}},  // rolling over, facing west
      {{-90, 0, 0}, {0, 0, 1}},    // pointing at the sky
  };
  for (const Case& c : cases) {
    engine::Harness h;
    Follow f = MakeFollow({0, 3, -8});
    f.target->transform().SetEulerAngles(c.targetEuler);
    f.camera->RotationFolowForce = 100;  // one frame: turned all the way
    h.Step();
    const engine::Transform& t = f.camera->transform();
    EXPECT_NEAR(t.up().y, 1.0f, 1e-4f) << c.targetEuler.z;
    EXPECT_NEAR(glm::dot(t.forward(), c.heading), 1.0f, 1e-4f) << c.targetEuler.y;
  }
}

TEST(FollowTargetCameraTest, TurnsPartWayPerFrameAndWaitsForATarget) {
  engine::Harness h;
  Follow f = MakeFollow({0, 0, 0});
  f.target->transform().SetEulerAngles({0, 90, 0});
  h.Step();
  // 5 × 1/60 of a quarter turn.
  const float yaw =
      glm::degrees(std::atan2(f.camera->transform().forward().x, f.camera->transform().forward().z));
  EXPECT_NEAR(yaw, 90.0f * 5.0f / 60.0f, 0.2f);

  h.engine().Destroy(f.target);
  h.Step();  // gone at the end of this frame
  const glm::vec3 before = f.camera->transform().position();
  h.Step();
  EXPECT_EQ(f.camera->transform().position(), before);
}

// The rig's camera is placed behind the pilot when created, before any frame has run, and the
// wheel moves it only between its distances.
TEST(DroneCameraTest, PlacedWhenCreatedAndScrollsWithinItsDistances) {
  engine::HarnessOptions o;
  o.frameTime = 0.02;  // one physics step a frame
  engine::Harness h(o);
  GameObject* pilot = GameObject::Create("Pilot");
  pilot->transform().SetPosition({10, 5, 0});
  GameObject* rig = GameObject::Create("DroneCam", &pilot->transform());
  auto* cam = rig->AddComponent<game::DroneCamera>();
  EXPECT_EQ(cam->target.get(), &pilot->transform());
  EXPECT_NEAR(glm::distance(rig->transform().position(), glm::vec3(10, 5 + cam->height, -cam->distance)),
              0.0f, 1e-4f);

  struct Case {
    float notches;
    float distance;
  };
  for (const Case& c : {Case{1, 4}, Case{50, 2}, Case{-3, 5}, Case{-100, 12}}) {
    engine::Input::AddMouseScroll(c.notches);
    h.Step();
    EXPECT_FLOAT_EQ(cam->distance, c.distance) << c.notches;
    h.Step();  // the view is placed before the wheel is read, so it moves on the next step
    EXPECT_NEAR(rig->transform().position().z, -c.distance, 1e-3f);
  }
}

}  // namespace
