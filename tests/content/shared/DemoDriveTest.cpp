#include <gtest/gtest.h>

#include "content/shared/BuildList.h"
#include "content/shared/PlaceholderScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "engine/render/InstallRender.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/InstallWorld.h"
#include "kit/vehicles/CarController.h"

namespace {

// The free-play stand-in is playable: hold the throttle and the car drives off, the camera behind it.
TEST(DemoDriveTest, HoldingThrottleDrivesTheCarAndTheCameraFollows) {
  engine::Harness h;
  engine::InstallWorld(h.engine());
  engine::InstallRender(h.engine(), engine::RenderMode::Null);
  h.engine().SetBuildList(content::BuildList());
  content::RegisterPlaceholderScenes(h.engine());
  ASSERT_TRUE(h.LoadScene("RivexGamePlay"));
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
  EXPECT_TRUE(car->GetComponent<engine::MeshRenderer>()->isVisible());
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

}  // namespace
