#pragma once
// Street life for the free-play city: traffic cars (the car models, driven by the traffic kit),
// passers-by on the pavement (dressed people with bodies, agents and the pedestrian brain), and
// the spawner that keeps both topped up around the player.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "kit/traffic/RoadGraph.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kit {
class TrafficSpawner;
}

namespace content {

struct StreetLifeSettings {
  int cars = 24;
  int people = 40;
  float laneOffset = 1.6f;  // the inner lane of a two-lane carriageway
  float carSpeed = 9.0f;    // m/s, a little over 30 km/h
  float sidewalkOffset = 8.5f;
};

// A car of a civilian shape and paint picked by the seed, set up as traffic drives it.
engine::GameObject* MakeTrafficCar(uint32_t seed, const glm::vec3& at, const glm::quat& facing);
// A passer-by dressed by the seed, standing at `at`.
engine::GameObject* MakeStreetPerson(uint32_t seed, const glm::vec3& at, const glm::quat& facing);
// The spawner, on a new object named "StreetLife", keeping cars on `roads` and people beside them
// around `player`.
kit::TrafficSpawner* AddStreetLife(std::shared_ptr<const kit::RoadGraph> roads, engine::Transform& player,
                                   const StreetLifeSettings& settings = {});

}  // namespace content
