// Step cost of the physics world: 200 awake boxes in piles (against plain Bullet on the same
// scene, to see what the engine layer adds), and 40 raycast vehicles driving circles on a plane.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kBoxes = 200;
constexpr int kCars = 40;

// Both box benchmarks place their bodies with this function, so they step the same scene. For i =
// 137 the layer is 1, the row 3 and the column 7, giving (7.35, 1.51, 3.15). Unit boxes on this
// spacing start 0.05 apart sideways and 0.01 apart vertically, so none overlap at the first step.
glm::vec3 BoxSpot(int i) {
  // Ten by ten, two high, a little apart so the piles keep shifting against each other.
  const int layer = i / 100, row = (i % 100) / 10, col = i % 10;
  return glm::vec3(1.05f * static_cast<float>(col), 0.5f + 1.01f * static_cast<float>(layer),
                   1.05f * static_cast<float>(row));
}

// `size` holds full edge lengths: the floor, 1 high and centred at -0.5, has its top at y = 0. No
// Rigidbody is added here; callers that want a moving body add one to the returned object.
GameObject* MakeBox(const char* name, const glm::vec3& at, const glm::vec3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

void BM_Step200AwakeBodies(benchmark::State& state) {
  Harness h;
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
  MakeBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(100, 1, 100));
  for (int i = 0; i < kBoxes; ++i) {
    Rigidbody* body = MakeBox("box", BoxSpot(i), glm::vec3(1))->AddComponent<Rigidbody>();
    // Boxes that fell asleep would drop out of the solver and make the step look cheaper the
    // longer it ran.
    body->SetSleepingAllowed(false);
  }
  // These untimed steps take the first drop and the forming of contacts out of the figures.
  for (int i = 0; i < 100; ++i) world.OnFixedStep();
  for (auto _ : state) world.OnFixedStep();
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_Step200AwakeBodies)->Unit(benchmark::kMicrosecond);

void BM_Step200AwakeBodiesPlainBullet(benchmark::State& state) {
  // The world keeps pointers to these four objects, so they are declared before it and destroyed
  // after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Bullet takes half extents, so this matches the 100 x 1 x 100 floor of the engine's scene.
  btBoxShape floorShape(btVector3(50, 0.5f, 50));
  // Mass 0 makes the body static. With no motion state, its place has to be set through the world
  // transform.
  btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&floor);
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  boxShape.calculateLocalInertia(1, inertia);
  std::vector<std::unique_ptr<btRigidBody>> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::ToBullet(BoxSpot(i))));
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    boxes.push_back(std::move(body));
  }
  const float dt = 1.0f / static_cast<float>(state.range(0));
  // With zero substeps Bullet advances once by exactly dt per call. Its default would cut time
  // into 1/60 s pieces, so at 50 Hz some calls would do two steps' work.
  for (int i = 0; i < 100; ++i) world.stepSimulation(dt, 0);
  for (auto _ : state) world.stepSimulation(dt, 0);
  // The bodies are declared after the world and freed before it, so they must leave it first or it
  // would hold dangling pointers.
  for (auto& body : boxes) world.removeRigidBody(body.get());
  world.removeRigidBody(&floor);
}
// Steps per second: 60 as the machine's reference figure was taken, 50 as the engine steps.
BENCHMARK(BM_Step200AwakeBodiesPlainBullet)->Arg(60)->Arg(50)->Unit(benchmark::kMicrosecond);

// The minimal car of a kit controller: a box chassis on four raycast wheels.
struct Car {
  Rigidbody* body = nullptr;
  std::unique_ptr<bullet::VehicleRaycaster> raycaster;
  // Points into `raycaster`, so it is declared after it and destroyed first. Both live on the
  // heap, so moving a Car into a vector leaves the addresses Bullet holds unchanged.
  std::unique_ptr<btRaycastVehicle> vehicle;
};

// The dynamics world updates the vehicle as an action but does not own it: the caller must remove
// the action before the Car is destroyed.
Car MakeCar(PhysicsWorld& world, const glm::vec3& at) {
  Car car;
  GameObject* go = MakeBox("car", at, glm::vec3(1.8f, 0.6f, 4));
  car.body = go->AddComponent<Rigidbody>();
  car.body->SetMass(800);
  car.body->SetSleepingAllowed(false);
  car.raycaster = std::make_unique<bullet::VehicleRaycaster>(world, *car.body);
  btRaycastVehicle::btVehicleTuning tuning;
  car.vehicle = std::make_unique<btRaycastVehicle>(tuning, &bullet::BodyOf(*car.body), car.raycaster.get());
  // Axis indices for right, up and forward: x, y and z.
  car.vehicle->setCoordinateSystem(0, 1, 2);
  for (int i = 0; i < 4; ++i) {
    // Wheels 0 and 1 are the front pair, and odd ones sit at positive x: wheel 3 is at (0.8, -0.2,
    // -1.4). The drive listener relies on this order to steer and to push.
    const bool front = i < 2;
    btWheelInfo& wheel =
        car.vehicle->addWheel(btVector3(i % 2 ? 0.8f : -0.8f, -0.2f, front ? 1.4f : -1.4f),
                              btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning, front);
    wheel.m_suspensionStiffness = 20;
    wheel.m_wheelsDampingRelaxation = 2.3f;
    wheel.m_wheelsDampingCompression = 4.4f;
    wheel.m_frictionSlip = 1000;
  }
  bullet::DynamicsWorld(world).addAction(car.vehicle.get());
  return car;
}

void BM_Step40RaycastVehicles(benchmark::State& state) {
  Harness h;
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
  MakeBox("plane", glm::vec3(0, -0.5f, 0), glm::vec3(400, 1, 400));
  std::vector<Car> cars;
  for (int i = 0; i < kCars; ++i) {
    // Eight cars to a row, 30 m apart: car 0 starts at (-105, -60) and car 39 at (105, 60), well
    // inside the plane's 200 m half width.
    const glm::vec3 at(30.0f * static_cast<float>(i % 8) - 105, 1.2f, 30.0f * static_cast<float>(i / 8) - 60);
    cars.push_back(MakeCar(world, at));
  }
  // Each car holds about 10 m/s on a circle of some ten metres, so they stay on the plane.
  StepListener drive = world.AddStepListener([&](float) {
    for (Car& car : cars) {
      // 36 km/h is 10 m/s. Below it each rear wheel pushes with 1000, above it the car coasts, so
      // the speed hovers around the limit.
      const float force = car.vehicle->getCurrentSpeedKmHour() < 36 ? 1000.0f : 0.0f;
      for (int w = 0; w < 4; ++w) {
        if (w < 2) car.vehicle->setSteeringValue(0.3f, w);
        if (w >= 2) car.vehicle->applyEngineForce(force, w);
      }
    }
  });
  for (int i = 0; i < 100; ++i) world.OnFixedStep();
  for (auto _ : state) world.OnFixedStep();
  float speed = 0;
  for (const Car& car : cars) speed += glm::length(car.body->velocity());
  // Shows that the cars were really driving while they were timed.
  state.counters["mean_speed_m_s"] = speed / kCars;
  for (Car& car : cars) bullet::DynamicsWorld(world).removeAction(car.vehicle.get());
}
BENCHMARK(BM_Step40RaycastVehicles)->Unit(benchmark::kMicrosecond);

}  // namespace
