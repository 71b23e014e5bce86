#pragma once
// Complete, drivable vehicles in one call, for content builders and tests. Each is an object
// hierarchy like one a designer would set up: chassis box and body on the root, wheel objects,
// the record with its handle trigger, seat, door and view points, door sounds and effects.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarController.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace kit {

struct CarBuild {
  std::string name = "Car";
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  engine::Transform* parent = nullptr;
  float mass = 1000;
  glm::vec3 bodySize{1.8f, 0.7f, 4.2f};
  float wheelRadius = 0.35f;
  CarSettings settings;
  GearboxSettings gearbox;
  // Shared by every car of a scene; made once by the builder when left empty.
  std::shared_ptr<const engine::AudioClip> openDoorClip;
  std::shared_ptr<const engine::AudioClip> closeDoorClip;
};

// The root carries BoxCollider, Rigidbody, CarComponents and CarController (parked). Children:
// "WheelFL", "WheelFR", "WheelRL", "WheelRR", "HandleTrigger" (left side, tagged "HandleTrigger"),
// "SitPoint", "Door", "Fire", "Smoke" (inactive), "ViewBonnet", "ViewBumper", "OpenDoorSound",
// "CloseDoorSound".
engine::GameObject* MakeCar(const CarBuild& build = {});

struct BikeBuild {
  std::string name = "Bike";
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  engine::Transform* parent = nullptr;
  float mass = 250;
  glm::vec3 bodySize{0.5f, 0.8f, 2.0f};
  float wheelRadius = 0.33f;
  // Half the distance between the wheels of a pair: the narrower, the more it rides on its lean.
  float pairHalfWidth = 0.12f;
  BikeSettings settings;
  GearboxSettings gearbox{.topSpeeds = {35, 65, 95, 130, 165}, .reverseTopSpeed = 10};
};

// The root carries BoxCollider, Rigidbody, BikeComponents and BikeController (parked). Children:
// "WheelFL", "WheelFR" (the front pair), "WheelRL", "WheelRR" (the rear pair), "HandleTrigger"
// (left side, tagged "HandleTrigger"), "SitPoint", "ViewHandlebar".
engine::GameObject* MakeBike(const BikeBuild& build = {});

}  // namespace kit
