#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestSupport.h"
#include "engine/physics/BulletAccess.h"

using namespace physics_test;

namespace {

// The smallest car a kit controller would build: a box chassis on four raycast wheels.
struct TestCar {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  std::unique_ptr<bullet::VehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

TestCar BuildCar(PhysicsWorld& world, const glm::vec3& at) {
  TestCar car;
  car.object = Place("car", at);
  AddBox(car.object, glm::vec3(1.8f, 0.6f, 4));
  car.body = AddBody(car.object, 800);
  car.body->SetSleepingAllowed(false);
  car.raycaster = std::make_unique<bullet::VehicleRaycaster>(world, *car.body);
  btRaycastVehicle::btVehicleTuning tuning;
  car.vehicle = std::make_unique<btRaycastVehicle>(tuning, &bullet::BodyOf(*car.body), car.raycaster.get());
  car.vehicle->setCoordinateSystem(0, 1, 2);
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const btVector3 hardPoint((i % 2 ? 0.8f : -0.8f), -0.2f, front ? 1.4f : -1.4f);
    btWheelInfo& wheel = car.vehicle->addWheel(hardPoint, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                               0.35f, tuning, front);
    wheel.m_suspensionStiffness = 20;
    wheel.m_wheelsDampingRelaxation = 2.3f;
    wheel.m_wheelsDampingCompression = 4.4f;
    wheel.m_frictionSlip = 1000;
  }
  bullet::DynamicsWorld(world).addAction(car.vehicle.get());
  return car;
}

TEST_F(PhysicsTest, RaycastVehicleDrivesAsAnActionFedByAStepListener) {
  GameObject* road = Place("road", glm::vec3(0, -0.5f, 0));
  AddBox(road, glm::vec3(20, 1, 200));
  // A finish-line plate lying on the road: the wheels must roll over it as if it were not there.
  GameObject* line = Place("line", glm::vec3(0, 0.1f, 8));
  AddBox(line, glm::vec3(10, 0.2f, 2), true);
  GameObject* gate = Place("gate", glm::vec3(0, 1, 12));
  AddBox(gate, glm::vec3(10, 2, 1), true);
  ContactLog* gateLog = gate->AddComponent<ContactLog>();

  TestCar car = BuildCar(world, glm::vec3(0, 1.2f, 0));
  int before = 0, after = 0;
  float highestGround = -1;
  bool allWheelsDown = true;
  StepListener listener = world.AddStepListener(
      [&](float) {
        ++before;
        // Rear-wheel drive, 1000 N a wheel, once the car has settled on its springs.
        const float force = world.stepCount() >= 50 ? 1000.0f : 0.0f;
        car.vehicle->applyEngineForce(force, 2);
        car.vehicle->applyEngineForce(force, 3);
      },
      [&](float) {
        ++after;
        if (world.stepCount() < 50) return;
        for (int i = 0; i < car.vehicle->getNumWheels(); ++i) {
          const btWheelInfo& w = car.vehicle->getWheelInfo(i);
          allWheelsDown = allWheelsDown && w.m_raycastInfo.m_isInContact;
          highestGround = std::max(highestGround, w.m_raycastInfo.m_contactPointWS.y());
        }
      });
  h.Step(50);
  EXPECT_GT(car.object->transform().position().y, 0.5f);
  const float startZ = car.object->transform().position().z;
  h.Step(150);  // three seconds of drive

  EXPECT_EQ(before, 200);
  EXPECT_EQ(after, 200);
  // 2000 N on 800 kg for 3 s: 7.5 m/s less rolling losses.
  EXPECT_GT(car.body->velocity().z, 6.5f);
  EXPECT_LT(car.body->velocity().z, 7.6f);
  EXPECT_NEAR(car.object->transform().position().z - startZ, 0.5f * 2.5f * 9, 1.5f);
  EXPECT_GT(car.object->transform().up().y, 0.99f);
  EXPECT_TRUE(allWheelsDown);
  EXPECT_LT(highestGround, 0.02f) << "a wheel stood on the trigger plate";
  // The chassis itself went through the gate trigger as usual.
  EXPECT_EQ(gateLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(gateLog->First("TriggerEnter")->other, "car");

  // Removing the listener stops the calls.
  listener.Reset();
  h.Step(5);
  EXPECT_EQ(before, 200);
  bullet::DynamicsWorld(world).removeAction(car.vehicle.get());
}

}  // namespace
