#pragma once
// Finds what a hit collider belongs to, for weapons: the health of its object or of the nearest
// parent that has one (hit boxes sit on children of a character), or a receiver of shots for
// things that keep their own score of damage (vehicles: dents, smoke, fire).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace kit {

class Health;

// One bullet's arrival, as the thing hit hears of it.
struct ShotHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float damage = 0;
  engine::GameObject* shooter = nullptr;  // valid during the call
};

// Whatever would rather hear a shot than lose health by it. A shooter reports to the nearest
// receiver above the hit collider and then leaves that object's health alone.
class ShotReceiver : public engine::Behaviour {
 public:
  virtual void ReceiveShot(const ShotHit& hit) = 0;
};

Health* HealthOf(engine::Collider* collider);
// Only enabled receivers hear shots.
ShotReceiver* ShotReceiverOf(engine::Collider* collider);

}  // namespace kit
