// Cost of a fixed step of free play's street life: 40 traffic cars driving a grid of city blocks,
// 60 pedestrians walking its pavements and crossings, the spawner keeping both topped up around a
// player who walks round a block. Frames are one fixed step long, so a frame is the step and
// everything that runs with it (physics, crowd, behaviours, the spawner's sweep); the animation of
// the people runs per drawn frame and is measured in bench_people.
//
// Arg 0: plain box cars and bare bodies; arg 1: the game's car models (kinematic on their lanes,
// no raycast chassis) and dressed people, as free play spawns them.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/shared/StreetLife.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/AIPedestrian.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/Health.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/VehicleRecord.h"
#include "tests/support/GridStreets.h"

using namespace engine;

namespace {

// Walks the player round the corners of one block, for ever.
class BlockWalker : public Behaviour {
 public:
  std::vector<glm::vec3> corners;
  void Update() override {
    auto* motor = GetComponent<kit::CharacterMotor>();
    glm::vec3 to = corners[next_] - transform().position();
    to.y = 0;
    if (glm::length(to) < 1.0f) next_ = (next_ + 1) % corners.size();
    motor->Move(glm::length(to) > 1e-3f ? glm::normalize(to) : glm::vec3(0), false);
  }

 private:
  size_t next_ = 0;
};

void RegisterTemplates(Harness& h) {
  h.RegisterTemplate("Traffic/Sedan", [] { return test_support::BoxTrafficCar(); });
  h.RegisterTemplate("People/Civilian", [] { return test_support::BarePedestrian(glm::vec3(0.0f)); });
}

void BM_TrafficFixedStep(benchmark::State& state) {
  Log::SetPrinting(false);
  HarnessOptions options;
  options.frameTime = 0.02;
  Harness h(options);
  PhysicsWorld::Install(h.engine());
  NavSystem* nav = NavSystem::Install(h.engine());
  RegisterTemplates(h);
  test_support::GridStreets city;
  city.Build();
  if (!nav->Build(city.nav)) {
    state.SkipWithError("no navigation mesh");
    return;
  }

  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition(glm::vec3(0, 0.02f, -6));
  kit::AddCharacterBody(*player);
  player->AddComponent<kit::Health>();
  player->AddComponent<kit::CharacterMotor>();
  auto* walker = player->AddComponent<BlockWalker>();
  walker->corners = {{6, 0, -6}, {6, 0, -34}, {34, 0, -34}, {34, 0, -6}};

  const auto traffic = city.AddTraffic(player->transform(), 30);
  kit::TrafficSpawner* spawner = traffic.spawner;
  if (state.range(0) == 1) {
    uint32_t seed = 1;
    spawner->SetVehicleFactory([&seed](const std::string&, const glm::vec3& p, const glm::quat& r) {
      return content::MakeTrafficCar(seed++, p, r);
    });
    spawner->SetHumanFactory([&seed](const std::string&, const glm::vec3& p, const glm::quat& r) {
      return content::MakeStreetPerson(seed++, p, r);
    });
  }
  if (!h.StepUntil([&] { return traffic.full(); }, 50 * 120)) {
    state.SkipWithError("traffic never filled up");
    return;
  }
  h.Step(50);  // everyone under way

  for (auto _ : state) h.Step();

  int moving = 0;
  for (auto* p : GameObject::FindObjectsOfType<kit::AIPedestrian>()) {
    moving += glm::length(p->agent()->velocity()) > 0.3f;
  }
  state.counters["cars"] = traffic.budget->liveVehicles;
  state.counters["pedestrians"] = traffic.budget->liveHumans;
  state.counters["walking"] = moving;
  state.counters["bodies"] = static_cast<double>(PhysicsWorld::Current()->bodyCount());
  Log::SetPrinting(true);
}
BENCHMARK(BM_TrafficFixedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
