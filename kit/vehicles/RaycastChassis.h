#pragma once
// A btRaycastVehicle on a rigidbody, kept in the physics world while its owner is enabled. Cars
// and bikes both ride on it; they decide what each wheel gets every step.

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class btRaycastVehicle;

namespace engine {
class PhysicsWorld;
class Rigidbody;
class StepListener;
namespace bullet {
class VehicleRaycaster;
}
}  // namespace engine

namespace kit {

struct WheelSetup {
  // Where the suspension is mounted, relative to the object's pivot in its local axes.
  glm::vec3 position{0.0f};
  float radius = 0.35f;
  float suspensionRest = 0.3f;
  bool steered = false;
  bool driven = false;
  bool handBraked = false;
  // Optional object that shows the wheel; it is placed on the wheel after every step.
  engine::Ref<engine::Transform> visual;
};

struct SuspensionSettings {
  float stiffness = 20;
  float dampingRelaxation = 2.3f;
  float dampingCompression = 4.4f;
  float maxTravelCm = 50;
  float maxForce = 12000;
  // Grip: how much of the wheel's load it can turn into sideways or driving force.
  float frictionSlip = 2.5f;
  // Below 1 the chassis leans less in turns than the contact forces would make it.
  float rollInfluence = 0.1f;
};

class RaycastChassis {
 public:
  RaycastChassis();
  ~RaycastChassis();
  RaycastChassis(const RaycastChassis&) = delete;
  RaycastChassis& operator=(const RaycastChassis&) = delete;

  // Builds the vehicle for the body's current centre of mass and adds it to the world.
  void Attach(engine::PhysicsWorld& world, engine::Rigidbody& body, std::span<const WheelSetup> wheels,
              const SuspensionSettings& suspension);
  void Detach();
  bool attached() const { return vehicle_ != nullptr; }

  int wheelCount() const { return static_cast<int>(wheels_.size()); }
  const WheelSetup& wheel(int i) const { return wheels_[static_cast<size_t>(i)]; }
  // Per wheel, for this step: force in newtons (positive forwards), brake force in newtons.
  void SetEngineForce(int wheel, float force);
  void SetBrakeForce(int wheel, float force, float dt);
  void SetSteering(int wheel, float radians);
  void SetFrictionSlip(int wheel, float slip);
  bool WheelOnGround(int wheel) const;
  // Signed km/h along the nose, as the last step measured it inside the vehicle action. The body's
  // own velocity after a step still holds that step's gravity, which the suspension takes out
  // only during the next one, so a parked car would read a creep.
  float forwardSpeedKmh() const;
  int wheelsOnGround() const;
  // Puts each wheel's visual where the last step left the wheel.
  void PlaceVisuals();

 private:
  std::unique_ptr<engine::bullet::VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  engine::PhysicsWorld* world_ = nullptr;
  std::vector<WheelSetup> wheels_;
};

}  // namespace kit
