/*
 * Checks the camera that follows a vehicle: its chase view behind the car, the switching between
 * views, and that it rests when disabled. The tests share a rig of a settled car and a camera
 * aimed at it, step the scene, then measure the camera against the car or its mount points. View
 * indices run through the vehicle's own view points first, with the chase view as the last one.
 */
#include <gtest/gtest.h>

#include "VehicleTestSupport.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleBuilders.h"
#include "kit/vehicles/VehicleFollowCamera.h"

using namespace vehicles_test;
using kit::VehicleFollowCamera;

namespace {

// Plain pointers to objects living in the scene; the rig doesn't own them.
struct Rig {
  GameObject* car;
  kit::CarController* controller;
  VehicleFollowCamera* camera;
};

Rig ChaseRig(Harness& h) {
  kit::CarBuild build;
  build.position = glm::vec3(0, 1, 0);
  Rig rig;
  rig.car = kit::MakeCar(build);
  rig.controller = rig.car->GetComponent<kit::CarController>();
  // The car settles before the camera exists, so the camera's first frame is the first one a test
  // steps.
  h.Step(30);
  rig.camera = GameObject::Create("VehicleCamera")->AddComponent<VehicleFollowCamera>();
  rig.camera->ApplySetting(rig.car->GetComponent<kit::CarComponents>()->camera);
  rig.camera->currentView = 2;  // the chase view: after the car's two view points
  rig.camera->target = &rig.car->transform();
  return rig;
}

// Distance behind the car along its heading and height above it.
glm::vec2 BehindAndAbove(const Rig& rig) {
  const glm::vec3 offset = rig.camera->transform().position() - rig.car->transform().position();
  return {-glm::dot(offset, rig.car->transform().forward()), offset.y};
}

TEST_F(VehicleTest, FollowCameraChasesADrivingCarAndKeepsALevelHorizon) {
  Rig rig = ChaseRig(h);
  h.Step(1);
  EXPECT_TRUE(rig.camera->inChaseView());
  glm::vec2 ba = BehindAndAbove(rig);
  EXPECT_NEAR(ba.x, 6, 0.01f) << "first frame jumps straight behind";
  EXPECT_NEAR(ba.y, 2.2f, 0.01f);

  rig.controller->SetDriveMode(kit::DriveMode::External);
  rig.controller->SetExternalInput({.throttle = 1, .steer = 0.4f});
  h.StepGameSeconds(4);
  // Straightens up after the turn, giving the camera two seconds to swing back behind the car. The
  // distance range is wide because the camera trails at speed.
  rig.controller->SetExternalInput({.throttle = 0.3f});
  h.StepGameSeconds(2);
  EXPECT_GT(glm::length(rig.car->transform().position()), 15.0f);
  ba = BehindAndAbove(rig);
  EXPECT_GT(ba.x, 4.0f) << "still behind, lagging a little";
  EXPECT_LT(ba.x, 11.0f);
  EXPECT_NEAR(ba.y, 2.2f, 0.5f);
  EXPECT_NEAR(rig.camera->transform().right().y, 0.0f, 1e-4f) << "no roll";
  // Looks down at its angle, towards the car.
  const glm::vec3 fwd = rig.camera->transform().forward();
  // A downward view has a negative forward.y, so the sign is flipped to get a positive angle; 12
  // degrees is a y of about -0.21.
  EXPECT_NEAR(glm::degrees(std::asin(-fwd.y)), 12.0f, 0.1f);
  // 0.8 allows about 37 degrees between the two directions, the downward tilt included.
  EXPECT_GT(glm::dot(fwd, rig.car->transform().forward()), 0.8f);
}

TEST_F(VehicleTest, NextViewCyclesThroughTheViewPointsThenTheChaseView) {
  Rig rig = ChaseRig(h);
  auto* record = rig.car->GetComponent<kit::CarComponents>();
  rig.camera->currentView = 0;
  h.Step(1);
  // Two view points: indices 0, 1, then the chase view 2, then back to 0.
  const int expected[] = {1, 2, 0, 1};
  for (int want : expected) {
    rig.camera->NextView();
    EXPECT_EQ(rig.camera->currentView, want);
    h.Step(1);
    if (want < 2) {
      const glm::vec3 mount = record->camera.cameraViews[static_cast<size_t>(want)]->position();
      EXPECT_LT(glm::length(rig.camera->transform().position() - mount), 1e-4f) << want;
    } else {
      // The camera was at a mount point one step earlier, so reaching the full distance now means
      // it jumps into the chase view instead of gliding there.
      EXPECT_NEAR(BehindAndAbove(rig).x, 6, 0.01f);
    }
  }
  // A vehicle with fewer views puts an out-of-range index back to the first.
  rig.camera->currentView = 2;
  // With no view points the chase view is the only one left and takes index 0, so the old index 2
  // no longer fits and NextView wraps from 0 to 0.
  rig.camera->ApplySetting(kit::CameraViewSetting{});
  EXPECT_EQ(rig.camera->currentView, 0);
  EXPECT_EQ(rig.camera->viewCount(), 1);
  rig.camera->NextView();
  EXPECT_EQ(rig.camera->currentView, 0);
}

// The car accelerates away for two seconds while the camera is off. The positions are compared
// exactly, since not even a small correction may be applied.
TEST_F(VehicleTest, DisabledFollowCameraStaysWhereItWas) {
  Rig rig = ChaseRig(h);
  h.Step(1);
  rig.camera->SetEnabled(false);
  const glm::vec3 at = rig.camera->transform().position();
  rig.controller->SetDriveMode(kit::DriveMode::External);
  rig.controller->SetExternalInput({.throttle = 1});
  h.StepGameSeconds(2);
  EXPECT_EQ(rig.camera->transform().position(), at);
}

}  // namespace
