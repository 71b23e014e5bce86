#include <gtest/gtest.h>

#include "VehicleTestSupport.h"
#include "kit/vehicles/ThirdPersonCamera.h"

using namespace vehicles_test;

namespace {

TEST_F(VehicleTest, OnFootCameraOrbitsWithTheMouseAndPullsInFrontOfWalls) {
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition(glm::vec3(0, 0, 0));
  auto* cam = GameObject::Create("PlayerCamera")->AddComponent<kit::ThirdPersonCamera>();
  cam->target = &player->transform();
  cam->SetOrbit(0, 0);
  h.Step(1);
  const glm::vec3 pivot(0, cam->pivotHeight, 0);
  EXPECT_LT(glm::length(cam->transform().position() - (pivot + glm::vec3(0, 0, -cam->distance))), 1e-3f);

  // Mouse to the right swings the view right: the camera goes round to the left of the target.
  Input::SetMousePosition({100, 100});
  h.Step(1);
  Input::SetMousePosition({400, 100});
  h.Step(1);
  EXPECT_NEAR(cam->yaw(), 30 * cam->sensitivity, 1e-3f);
  EXPECT_LT(cam->transform().position().x, -1.0f);
  EXPECT_NEAR(glm::length(cam->transform().position() - pivot), cam->distance, 1e-3f);
  // Pitch stops at its limit however far the mouse goes.
  Input::SetMousePosition({400, -2000});
  h.Step(1);
  EXPECT_FLOAT_EQ(cam->pitch(), cam->maxPitch);

  // A wall behind the target: the camera comes in front of it.
  cam->SetOrbit(0, 0);
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition(glm::vec3(0, 1, -2.5f));
  wall->AddComponent<BoxCollider>()->SetSize(glm::vec3(10, 5, 1));
  h.Step(2);
  EXPECT_NEAR(cam->transform().position().z, -2.0f + cam->wallMargin, 0.05f);
}

}  // namespace
