// Cost of gunplay on foot in a crowded street: one shot through the crosshair (the view ray past
// the shooter's own body, then the muzzle ray, damage and the gunfire broadcast) among 60 people
// and a row of parked cars, and one frame of a player aiming and holding the trigger.

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"
#include "kit/character/ShooterInput.h"
#include "kit/character/ShooterManager.h"

using namespace engine;

namespace {

struct Street {
  Harness h{[] {
    HarnessOptions o;
    o.frameTime = 0.02;
    return o;
  }()};
  PhysicsWorld& physics = PhysicsWorld::Install(h.engine());
  GameObject* shooter = nullptr;
  GameObject* camera = nullptr;

  Street() {
    Log::SetPrinting(false);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({80, 1, 200});
    // 60 people in rows ahead, the nearest right under the crosshair.
    for (int i = 0; i < 60; ++i) {
      GameObject* p = GameObject::Create("Person");
      p->transform().SetPosition(
          {static_cast<float>(i % 10) * 1.6f - 7.2f, 0, 8.0f + static_cast<float>(i / 10) * 3});
      kit::AddCharacterBody(*p, {.kinematic = true});
      p->AddComponent<kit::Health>()->SetMaxHealth(1e12f);
    }
    for (int i = 0; i < 10; ++i) {
      GameObject* car = GameObject::Create("ParkedCar");
      car->transform().SetPosition({9, 0.8f, static_cast<float>(i) * 6});
      car->AddComponent<BoxCollider>()->SetSize({1.9f, 1.5f, 4.5f});
    }
    shooter = GameObject::Create("Shooter");
    kit::AddCharacterBody(*shooter);
    shooter->AddComponent<kit::Health>();
    shooter->AddComponent<kit::CharacterMotor>();
    auto* input = shooter->AddComponent<kit::CharacterInput>();
    auto* slots = shooter->AddComponent<kit::EquipSlots>();
    shooter->AddComponent<kit::ShooterManager>();
    auto* aim = shooter->AddComponent<kit::ShooterInput>();
    // No interval and no clip: every call is a shot.
    slots->SetWeapons({{"Rifle", kit::WeaponKind::Gun, 10, 120, 0, 0, 0, 2}});
    slots->Equip(0);
    camera = GameObject::Create("Camera");
    const glm::vec3 eye(0.65f, 1.65f, -2.4f), at(-0.8f, 1.2f, 8);
    camera->transform().SetPositionAndRotation(eye, glm::quatLookAtLH(glm::normalize(at - eye), {0, 1, 0}));
    aim->SetViewCamera(&camera->transform());
    input->SetViewCamera(&camera->transform());
    h.Step(5);
  }
  ~Street() {
    Input::Reset();
    Log::SetPrinting(true);
  }
};

void BM_ShotThroughTheCrosshair(benchmark::State& state) {
  Street street;
  auto* gun = street.shooter->GetComponent<kit::ShooterManager>();
  const Transform& cam = street.camera->transform();
  int hits = 0;
  for (auto _ : state) {
    const kit::ShotResult shot = gun->FireThrough(cam.position(), cam.forward());
    hits += shot.damaged != nullptr;
    benchmark::DoNotOptimize(shot);
  }
  if (hits != static_cast<int>(state.iterations()))
    state.SkipWithError("a shot missed the person under the crosshair");
}
BENCHMARK(BM_ShotThroughTheCrosshair);

void BM_FrameAimingAndFiring(benchmark::State& state) {
  Street street;
  Input::SetMouseButton(1, true);
  Input::SetMouseButton(0, true);
  for (auto _ : state) street.h.Step(1);
}
BENCHMARK(BM_FrameAimingAndFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
// For scale: one bare ray through the same street. A shot costs two of them and little else.
namespace {
void BM_OneRayForComparison(benchmark::State& state) {
  Street street;
  const Transform& cam = street.camera->transform();
  for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(cam.position(), cam.forward(), 120));
}
BENCHMARK(BM_OneRayForComparison);
}  // namespace

BENCHMARK_MAIN();
