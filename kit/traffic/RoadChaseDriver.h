#pragma once
// Drives a wheeled vehicle after a target by road, the way a chasing police car does: a path
// planned on the navigation mesh's road areas (replanned as the target moves), and the car's own
// controller in DriveMode::External steering towards a point a little way along that path. The
// car moves only through its physics body; nothing here writes its transform.

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshTypes.h"

namespace kit {

class WheeledVehicle;

class RoadChaseDriver : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::NavQueryFilter roads{.areaMask = engine::kNavVehicleAreas};
  float topSpeed = 60.0f;     // km/h on a straight
  float cornerSpeed = 25.0f;  // km/h at full lock
  float replanSeconds = 1.0f;
  float steerLookAhead = 9.0f;  // metres along the path the car aims at
  float stopDistance = 8.0f;    // pulls up this close to the target
  float maxSteerAngle = 35.0f;  // degrees the steering answers to in full

  // Within stopDistance of the target (on the ground plane).
  bool reached() const;
  const std::vector<glm::vec3>& path() const { return path_; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void Replan();
  // The point steerLookAhead metres on from where the car is nearest its path.
  glm::vec3 AimPoint() const;

  engine::Ref<WheeledVehicle> vehicle_;
  std::vector<glm::vec3> path_;
  float replanTimer_ = 0;
};

}  // namespace kit
