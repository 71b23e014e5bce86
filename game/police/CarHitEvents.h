#pragma once
// What a car the player drives tells the wanted level: a trigger across its nose notices people
// it runs into, and while the player is at its wheel (DriveVehicle's car, the player getting on
// it) and it goes faster than minSpeed, a person tagged "Enemy" is a pedestrian hit and one
// tagged "Police" a police hit. AddFrontTrigger gives a car that trigger.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class CarHitEvents : public engine::Behaviour {
 public:
  float minSpeed = 10.0f;  // km/h

  void OnTriggerEnter(engine::Collider& other) override;
};

// A trigger box just ahead of the car's bumper, as wide and tall as the car's own box collider
// (or a family car's when it has none), and the reporter above on the car.
CarHitEvents* AddFrontTrigger(engine::GameObject& car);

}  // namespace game
