#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/MeshRenderer.h"
#include "kit/vehicles/CarController.h"
#include "tests/support/GameFixture.h"

namespace {

// The free-play stand-in is playable: hold the throttle and the car drives off, the camera behind it.
TEST(DemoDriveTest, HoldingThrottleDrivesTheCarAndTheCameraFollows) {
  testing_support::GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  testing_support::GameFixture game(options);
  engine::Harness& h = game.h();
  ASSERT_EQ(h.activeSceneName(), "RivexGamePlay");
  h.Step();
  engine::GameObject* car = h.Find("PlayerCar");
  engine::GameObject* camera = h.Find("FollowCamera");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(camera, nullptr);
  const glm::vec3 start = car->transform().position();

  engine::Input::SetKey(engine::Key::W, true);
  h.StepSeconds(4);
  engine::Input::SetKey(engine::Key::W, false);

  EXPECT_GT(car->GetComponent<kit::CarController>()->speed(), 10.0f);
  EXPECT_GT(glm::length(car->transform().position() - start), 5.0f);
  EXPECT_LT(glm::length(camera->transform().position() - car->transform().position()), 20.0f);
  engine::Transform* body = car->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->gameObject().GetComponent<engine::MeshRenderer>()->isVisible());
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

}  // namespace
