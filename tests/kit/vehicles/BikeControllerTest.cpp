/*
 * Checks that a bike leans the right way in turns without tipping over, and which parts its record
 * exposes. The driving test lets each bike settle parked, speeds it up in a straight line, then
 * samples tilt and lean while steering. The record test only builds a bike and reads its
 * components. Both get their bikes from kit::MakeBike.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VehicleTestSupport.h"
#include "kit/vehicles/BikeComponents.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/VehicleBuilders.h"

using namespace vehicles_test;
using kit::BikeController;

namespace {

TEST_F(VehicleTest, BikeStaysUprightStraightAndLeansIntoTurnsBothWays) {
  struct Case {
    const char* what;
    float steer;
    float leanSign;  // 0: upright
  };
  const Case cases[] = {{"straight", 0, 0}, {"right turn", 0.6f, -1}, {"left turn", -0.6f, 1}};
  float x = -60;
  // Each case builds its own bike and the earlier ones stay in the scene with their last input, so
  // x moves on by 40 to keep them apart: they start at -20, 20 and 60.
  for (const Case& c : cases) {
    kit::BikeBuild build;
    build.position = glm::vec3(x += 40, 1, 0);
    GameObject* root = kit::MakeBike(build);
    auto* bike = root->GetComponent<BikeController>();
    h.Step(30);
    EXPECT_NEAR(bike->leanAngle(), 0, 2) << c.what << ": stands parked";
    bike->SetDriveMode(kit::DriveMode::External);
    bike->SetExternalInput({.throttle = 1});
    h.StepGameSeconds(4);
    ASSERT_GT(bike->speed(), 30.0f) << c.what;
    bike->SetExternalInput({.throttle = 0.5f, .steer = c.steer});
    // up().y is the cosine of the tilt, so minUp keeps the worst tilt of all 150 steps. lean ends
    // as the last step's value, to be compared with the target lean of the same moment.
    float minUp = 1, lean = 0;
    const float yawBefore = root->transform().forward().x;
    for (int i = 0; i < 150; ++i) {
      h.Step(1);
      minUp = std::min(minUp, root->transform().up().y);
      lean = bike->leanAngle();
    }
    EXPECT_GT(bike->wheelsOnGround(), 2) << c.what;
    EXPECT_GT(bike->speed(), 15.0f) << c.what;
    if (c.leanSign == 0) {
      // 0.995 allows a tilt of about 5.7 degrees.
      EXPECT_GT(minUp, 0.995f) << c.what;
      EXPECT_NEAR(root->transform().forward().x, yawBefore, 0.05f) << c.what << ": holds its line";
    } else {
      EXPECT_GT(minUp, std::cos(glm::radians(bike->settings.maxLean + 8))) << c.what << ": never falls over";
      EXPECT_GT(c.leanSign * lean, 8.0f) << c.what;
      EXPECT_NEAR(lean, bike->targetLean(), 8.0f) << c.what;
      // Turning right is a positive turn about +Y.
      EXPECT_GT(-c.leanSign * root->GetComponent<Rigidbody>()->angularVelocity().y, 0.5f) << c.what;
    }
  }
}

TEST_F(VehicleTest, BikeRecordHasNoDoorAndIsNotACarRecord) {
  GameObject* root = kit::MakeBike();
  EXPECT_EQ(root->GetComponent<kit::CarComponents>(), nullptr);
  auto* record = root->GetComponent<kit::BikeComponents>();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->handleTrigger && record->handleTrigger->gameObject().CompareTag("HandleTrigger"));
  EXPECT_TRUE(record->sitPoint);
}

}  // namespace
