#pragma once
// The free-play city as the stand-in builds it: the generated city, a car the player drives with
// the keys or a pad, a follow camera, and the player on foot with the use-key seat.

#include <vector>

#include <glm/glm.hpp>

#include "content/city/CityLayout.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace content {

struct DemoDriveParts {
  engine::GameObject* car = nullptr;
  engine::GameObject* followRig = nullptr;
  engine::Behaviour* seat = nullptr;
  // Sidewalk points of the start street where a player may be put back on their feet.
  std::vector<glm::vec3> sidewalkSpawns;
  // The generated city it stands in, for what else a scene puts there.
  city::CityLayout layout;
};

DemoDriveParts BuildDemoDrive();

}  // namespace content
