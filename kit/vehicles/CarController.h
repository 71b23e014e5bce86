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

struct CarSettings {
  float engineForce = 2200;           // newtons per driven wheel in first gear
  float brakeForce = 2500;            // newtons per wheel at full brake
  float handBrakeForce = 4000;        // newtons per hand-braked wheel
  float coastBrakeForce = 60;         // engine braking per wheel with the throttle released
  float maxSteerAngle = 35;           // degrees at walking pace
  float highSpeedSteerShare = 0.35f;  // of maxSteerAngle left at 120 km/h
  float steerRate = 3;                // steering travel per second (full lock to centre in 1/3 s)
  float boostFactor = 1.6f;           // engine force multiplier while boosting
  float boostDrainPerSecond = 25;
  float boostRefillPerSecond = 8;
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
