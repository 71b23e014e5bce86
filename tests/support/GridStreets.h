#pragma once
// A grid of city blocks for traffic tests and benchmarks: a ground slab, one building per block,
// streets between them marked as road on the navigation mesh, pavement round the buildings and a
// crossing over each street near both of its junctions. Builds static colliders into the current
// scene and returns the navigation geometry and the road graph.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/character/AIPedestrian.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/Health.h"
#include "kit/traffic/RoadGraph.h"
#include "kit/traffic/TrafficBudget.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/VehicleRecord.h"

namespace test_support {

struct GridStreets {
  int streets = 11;            // per side
  float spacing = 40.0f;       // between street centre lines
  float roadHalfWidth = 6.0f;  // two lanes each way, kerb to kerb 12 m
  float building = 20.0f;      // footprint side: 4 m of pavement round it
  float crossingWidth = 3.0f;

  engine::NavGeometry nav;
  std::shared_ptr<kit::RoadGraph> roads;

  float half() const { return 0.5f * spacing * static_cast<float>(streets - 1); }
  // Centre of the street junction at grid column and row.
  glm::vec3 Junction(int column, int row) const {
    return {-half() + spacing * static_cast<float>(column), 0, -half() + spacing * static_cast<float>(row)};
  }

  void Build() {
    const float side = 2 * half() + spacing;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(side, 1, side));
    nav.AddGroundQuad(glm::vec3(0.0f), side, side);
    uint32_t seed = 777;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int z = 0; z + 1 < streets; ++z) {
      for (int x = 0; x + 1 < streets; ++x) {
        const float height = 8.0f + 30.0f * next();
        const glm::vec3 c = Junction(x, z) + glm::vec3(0.5f * spacing, 0.5f * height, 0.5f * spacing);
        engine::GameObject* b = engine::GameObject::Create("Building");
        b->transform().SetPosition(c);
        b->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(building, height, building));
        nav.AddBox(c, glm::vec3(0.5f * building, 0.5f * height, 0.5f * building));
      }
    }
    // Pavement everywhere, streets over it, crossings over the streets.
    nav.MarkArea(glm::vec3(0.0f), {side, 4, side}, engine::kNavSidewalkArea);
    const float width = 2 * roadHalfWidth;
    for (int i = 0; i < streets; ++i) {
      const glm::vec3 line = Junction(i, i);
      nav.MarkArea({line.x, 0, 0}, {width, 4, side}, engine::kNavRoadArea);
      nav.MarkArea({0, 0, line.z}, {side, 4, width}, engine::kNavRoadArea);
    }
    const float offset = roadHalfWidth + 0.5f * crossingWidth + 1.0f;
    for (int r = 0; r < streets; ++r) {
      for (int c = 0; c < streets; ++c) {
        const glm::vec3 j = Junction(c, r);
        for (const float s : {-offset, offset}) {
          nav.MarkArea(j + glm::vec3(s, 0, 0), {crossingWidth, 4, width}, engine::kNavCrossingArea);
          nav.MarkArea(j + glm::vec3(0, 0, s), {width, 4, crossingWidth}, engine::kNavCrossingArea);
        }
      }
    }
    roads = std::make_shared<kit::RoadGraph>(kit::RoadGraph::Grid(Junction(0, 0), streets, streets, spacing));
  }

  // A spawner keeping 40 cars ("Traffic/Sedan") and 60 people ("People/Civilian") round `player`.
  struct Traffic {
    std::shared_ptr<kit::FixedTrafficBudget> budget;
    kit::TrafficSpawner* spawner = nullptr;
    bool full() const {
      return budget->liveVehicles == budget->vehicleCap && budget->liveHumans == budget->humanCap;
    }
  };
  Traffic AddTraffic(engine::Transform& player, float minSpawnDistance) const {
    Traffic t;
    t.budget = std::make_shared<kit::FixedTrafficBudget>();
    t.budget->vehicleCap = 40;
    t.budget->humanCap = 60;
    t.budget->vehicles = {"Traffic/Sedan"};
    t.budget->humans = {"People/Civilian"};
    t.spawner = engine::GameObject::Create("Traffic")->AddComponent<kit::TrafficSpawner>();
    t.spawner->minSpawnDistance = minSpawnDistance;
    t.spawner->maxSpawnDistance = 130;
    t.spawner->despawnDistance = 170;
    t.spawner->sidewalkOffset = 8;
    t.spawner->SetPlayer(&player);
    t.spawner->SetRoadGraph(roads);
    t.spawner->AddBudget(t.budget);
    return t;
  }
};

// A traffic car at its plainest: a kinematic box of a car's size and weight with its record.
inline engine::GameObject* BoxTrafficCar() {
  engine::GameObject* car = engine::GameObject::Create("Sedan");
  auto* box = car->AddComponent<engine::BoxCollider>();
  box->SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
  box->SetCenter(glm::vec3(0, 0.7f, 0));
  auto* body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(1200);
  body->SetKinematic(true);
  car->AddComponent<kit::VehicleRecord>();
  return car;
}

// A passer-by without looks: kinematic body, health, agent and the pedestrian brain.
inline engine::GameObject* BarePedestrian(const glm::vec3& at) {
  engine::GameObject* person = engine::GameObject::Create("Civilian");
  person->transform().SetPosition(at);
  kit::AddCharacterBody(*person, {.kinematic = true});
  person->AddComponent<kit::Health>();
  person->AddComponent<engine::NavMeshAgent>()->SetRadius(0.35f);
  person->AddComponent<kit::AIPedestrian>();
  return person;
}

}  // namespace test_support
