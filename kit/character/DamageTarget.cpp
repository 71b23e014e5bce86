#include "kit/character/DamageTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "kit/character/Health.h"

namespace kit {

Health* HealthOf(engine::Collider* collider) {
  return collider ? collider->gameObject().GetComponentInParent<Health>() : nullptr;
}

}  // namespace kit
