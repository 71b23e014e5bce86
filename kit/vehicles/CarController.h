#pragma once
// A four-wheeled car on Bullet's raycast vehicle: engine through an automatic or manual gearbox,
// brakes, hand brake, a boost that drains and refills, door sounds and the damage effects of its
// record. Input comes from the keys or from an injected touch source, through the same code.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "kit/vehicles/WheeledVehicle.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace kit {

struct CarSettings : DrivetrainSettings, SteeringSettings {
  float handBrakeGrip = 0.5f;  // share of grip the hand-braked wheels keep, so the tail slides
};

class CarController : public WheeledVehicle {
 public:
  CarController() = default;
  explicit CarController(CarSettings settings, GearboxSettings gearbox = {});

  CarSettings settings;
  engine::Ref<engine::AudioSource> openDoorSound;
  engine::Ref<engine::AudioSource> closeDoorSound;
  // Health below these switches the record's smoke, then its fire on.
  float smokeBelowHealth = 50;
  float fireBelowHealth = 20;

  void PlayOpenDoor();
  void PlayCloseDoor();
  // Smoke and fire by the car's health (the health itself lives with whoever deals damage).
  void ReportHealth(float health);
  void SetSmoke(bool on);
  void SetFire(bool on);

 protected:
  void Drive(float dt) override;
  const char* kind() const override { return "CarController"; }
};

}  // namespace kit
