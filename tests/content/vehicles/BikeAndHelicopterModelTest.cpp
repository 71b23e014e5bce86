/*
 * Builds a bike and a helicopter on the flat test road, drives them through their kit controllers
 * and checks that the visible parts follow the simulation. Turns are read with PlaneAngle relative
 * to the vehicle's root, so the vehicle's own heading drops out, and Unwrapped adds up those that
 * may pass 180 degrees. The scene must be stepped between changing an input and reading a part.
 */
#include <gtest/gtest.h>

#include "VehicleModelTestSupport.h"
#include "content/vehicles/BikeModel.h"
#include "content/vehicles/HelicopterModel.h"
#include "kit/flight/HelicopterController.h"
#include "kit/flight/HelicopterRotor.h"
#include "kit/vehicles/BikeController.h"

namespace {

using namespace vehicle_models_test;
using engine::GameObject;
using engine::Transform;

TEST_F(ModelScene, BikeHandlebarSteersWithTheFrontWheelAndItsWheelsRoll) {
  kit::BikeBuild build;
  build.position = {0, 1, 0};
  GameObject* bike = content::vehicles::MakeBikeModel(2, build);
  auto* controller = bike->GetComponent<kit::BikeController>();
  h.Step(40);
  Transform* seat = bike->transform().Find("RiderSeat");
  Transform* fork = bike->transform().Find("Fork");
  Transform* frontWheel = bike->transform().Find("WheelFL/WheelModel");
  Transform* rearWheel = bike->transform().Find("WheelRL/WheelModel");
  ASSERT_TRUE(seat && fork && frontWheel && rearWheel);
  EXPECT_GT(seat->position().y, 0.6f) << "the seat is above the wheels";

  controller->SetDriveMode(kit::DriveMode::External);
  controller->SetExternalInput({.throttle = 0.5f, .steer = 1});
  Unwrapped roll;
  for (int i = 0; i < 40; ++i) {
    h.Step();
    roll.Sample(PlaneAngle(bike->transform(), *rearWheel, {0, 0, 1}, {0, 0, 1}, {0, -1, 0}));
  }
  // A turn to the right swings the wheel's x axis towards -z, so full right steer reads as a
  // positive angle. Rolling about x leaves that axis alone, which is why it is used for the
  // heading.
  const float wheelHeading = PlaneAngle(bike->transform(), *frontWheel, {1, 0, 0}, {1, 0, 0}, {0, 0, -1});
  const float forkHeading = PlaneAngle(bike->transform(), *fork, {1, 0, 0}, {1, 0, 0}, {0, 0, -1});
  EXPECT_GT(wheelHeading, 8.0f);
  EXPECT_NEAR(forkHeading, wheelHeading, 1.0f);
  EXPECT_NEAR(
      bike->transform().Find("Fork")->gameObject().GetComponent<content::vehicles::BikeHandlebar>()->angle(),
      wheelHeading, 1.0f);
  EXPECT_GT(roll.total(), 90.0f);
  // The rider's grip points turn with the bar.
  Transform* left = bike->transform().Find("Fork/Handlebar/LeftHandle");
  Transform* right = bike->transform().Find("Fork/Handlebar/RightHandle");
  ASSERT_TRUE(left && right);
  // The same reading as PlaneAngle, taken from the line between the two handles: across (0.98, 0,
  // -0.17) gives about 10 degrees.
  const glm::vec3 across = bike->transform().InverseTransformDirection(right->position() - left->position());
  EXPECT_NEAR(glm::degrees(std::atan2(-across.z, across.x)), wheelHeading, 1.5f);
}

// The blades turn by the kit's rotor speed, the tail rotor geared to it; a stopped rotor stands.
TEST_F(ModelScene, RotorsTurnWithTheRotorSpeed) {
  kit::HelicopterBuild build;
  build.position = {0, 1, 0};
  GameObject* heli = content::vehicles::MakeHelicopterModel(4, build);
  auto* controller = heli->GetComponent<kit::HelicopterController>();
  kit::HelicopterRotor* rotor = controller->mainRotor.get();
  Transform* blades = heli->transform().Find("MainRotor/Blades");
  Transform* tail = heli->transform().Find("TailRotor");
  ASSERT_TRUE(rotor && blades && tail);
  const float ratio = tail->gameObject().GetComponent<content::vehicles::TailRotorSpin>()->ratio;

  struct Case {
    float engineForce;
    bool turns;
  };
  // The standing case comes first because both use the same helicopter, and the rotor has to be
  // still at the start for its sum to be exactly 0.
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    controller->engineForce = c.engineForce;
    Unwrapped mainTurn, tailTurn;
    float expected = 0;
    for (int i = 0; i < 100; ++i) {
      mainTurn.Sample(PlaneAngle(heli->transform(), *blades, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}));
      tailTurn.Sample(PlaneAngle(heli->transform(), *tail, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}));
      h.Step();
      // rotorSpeed counts as degrees per second here: at 500, one frame of 0.02 s adds 10 degrees.
      expected += rotor->rotorSpeed * 0.02f;
    }
    if (!c.turns) {
      EXPECT_EQ(expected, 0.0f);
      EXPECT_NEAR(mainTurn.total(), 0.0f, 0.01f);
      EXPECT_NEAR(tailTurn.total(), 0.0f, 0.01f);
      continue;
    }
    // The tolerances below are fractions of expected, so a rotor that never got going would pass
    // them with 0 against 0.
    ASSERT_GT(expected, 300.0f);
    EXPECT_NEAR(std::abs(mainTurn.total()), expected, expected * 0.02f);
    // The last sample is one frame behind the sum.
    EXPECT_NEAR(std::abs(tailTurn.total()), expected * ratio, expected * ratio * 0.05f);
  }
}

}  // namespace
