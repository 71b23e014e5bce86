#include <gtest/gtest.h>

#include <vector>

#include "VehicleTestSupport.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/Health.h"
#include "kit/character/ShooterManager.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/ThirdPersonCamera.h"
#include "kit/vehicles/VehicleBuilders.h"
#include "kit/vehicles/VehicleHits.h"

using namespace vehicles_test;

namespace {

// The record's speed is the controller's, written every physics step, for cars and bikes alike;
// forcing it to 0 holds until the next step writes it again.
TEST_F(VehicleTest, TheRecordCarriesTheSpeedEveryStep) {
  std::vector<GameObject*> vehicles;
  kit::CarBuild car;
  car.position = {-5, 1, 0};
  vehicles.push_back(kit::MakeCar(car));
  kit::BikeBuild bike;
  bike.position = {5, 0.8f, 0};
  vehicles.push_back(kit::MakeBike(bike));
  for (GameObject* v : vehicles) {
    v->AddComponent<kit::VehicleRecord>();
    auto* drive = v->GetComponent<kit::WheeledVehicle>();
    drive->SetDriveMode(kit::DriveMode::External);
    drive->SetExternalInput({.throttle = 1});
  }
  h.Step(30);
  for (int step = 0; step < 100; ++step) {
    h.Step(1);
    for (GameObject* v : vehicles) {
      ASSERT_FLOAT_EQ(v->GetComponent<kit::VehicleRecord>()->speed,
                      v->GetComponent<kit::WheeledVehicle>()->speed())
          << v->name() << " step " << step;
    }
  }
  for (GameObject* v : vehicles) {
    auto* record = v->GetComponent<kit::VehicleRecord>();
    EXPECT_GT(record->speed, 20.0f) << v->name();
    record->ForceStop();
    EXPECT_EQ(record->speed, 0.0f);
    h.Step(1);
    EXPECT_GT(record->speed, 20.0f) << v->name() << ": the next step writes it again";
  }
}

// A shot at a car reaches the car's hit hook with where, how hard and who; the car's own health,
// if any, is left to whoever keeps its damage.
TEST_F(VehicleTest, AShotAtACarIsReportedOnTheCarsHook) {
  kit::CarBuild build;
  build.position = {0, 1, 12};
  GameObject* car = kit::MakeCar(build);
  auto* carHealth = car->AddComponent<kit::Health>();
  auto* hits = car->GetComponent<kit::VehicleHits>();
  ASSERT_NE(hits, nullptr);
  std::vector<kit::ShotHit> heard;
  engine::Subscription s =
      hits->onShot.AddScopedListener([&](const kit::ShotHit& hit) { heard.push_back(hit); });

  GameObject* shooter = GameObject::Create("Shooter");
  kit::AddCharacterBody(*shooter);
  auto* gun = shooter->AddComponent<kit::ShooterManager>();
  h.Step(30);

  const kit::ShotResult shot = gun->FireAt(car->transform().position());
  ASSERT_TRUE(shot.fired());
  EXPECT_EQ(shot.reported, hits);
  EXPECT_EQ(shot.damaged, nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].point.z, shot.hit->point.z, 1e-4f);
  EXPECT_LT(heard[0].point.z, 12.0f) << "on the near side of the car";
  EXPECT_LT(heard[0].normal.z, -0.9f) << "facing the shooter";
  EXPECT_FLOAT_EQ(heard[0].damage, gun->weapon.damage);
  EXPECT_EQ(heard[0].shooter, shooter);
  EXPECT_EQ(hits->hits(), 1);
  EXPECT_FLOAT_EQ(carHealth->currentHealth(), 100);

  // A shot past the car reports nothing.
  h.StepGameSeconds(1);
  gun->FireAt(car->transform().position() + glm::vec3(6, 0, 0));
  EXPECT_EQ(hits->hits(), 1);
}

// Aiming moves the on-foot camera in over the character's right shoulder, and back out after.
TEST_F(VehicleTest, OnFootCameraTakesTheCharactersFraming) {
  GameObject* player = GameObject::Create("Player");
  auto* input = player->AddComponent<kit::CharacterInput>();
  auto* cam = GameObject::Create("PlayerCamera")->AddComponent<kit::ThirdPersonCamera>();
  cam->target = &player->transform();
  cam->SetOrbit(0, 0);
  for (const char* name : {"Aiming", "Default"}) {
    ASSERT_TRUE(input->SetCameraState(name));
    const kit::CameraState& state = input->currentCameraState();
    h.StepGameSeconds(2);
    const glm::vec3 at = cam->transform().position();
    EXPECT_NEAR(at.x, state.pivotOffset.x, 0.02f) << name;
    EXPECT_NEAR(at.y, state.pivotOffset.y, 0.02f) << name;
    EXPECT_NEAR(at.z, -state.distance, 0.02f) << name;
  }
  EXPECT_GT(input->cameraStates().Find("Aiming")->pivotOffset.x, 0.3f) << "over the right shoulder";
}

}  // namespace
