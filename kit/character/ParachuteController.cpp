#include "kit/character/ParachuteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

void ParachuteController::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

float ParachuteController::HeightAboveGround() const {
  // From just above the feet: the ray starts inside the character's own capsule and passes it by.
  const float lift = 0.1f;
  auto hit = engine::Physics::Raycast(transform().position() + glm::vec3(0, lift, 0), glm::vec3(0, -1, 0),
                                      engine::Physics::kMaxQueryDistance, groundLayers,
                                      engine::QueryTriggerInteraction::Ignore);
  return hit ? hit->distance - lift : engine::Physics::kInfinity;
}

bool ParachuteController::TryOpen() {
  if (open_ || !isActiveAndEnabled()) return false;
  if (!(HeightAboveGround() > openHeight)) return false;
  open_ = true;
  onOpened.Invoke();
  return true;
}

void ParachuteController::Close() {
  if (!open_) return;
  open_ = false;
  onClosed.Invoke();
}

void ParachuteController::FixedUpdate() {
  if (!open_) return;
  if (HeightAboveGround() <= landingHeight) {
    Close();
    return;
  }
  engine::Rigidbody* body = body_.get();
  if (!body || body->isKinematic()) return;
  // Held so that the step's own gravity brings it to the descent speed, not past it.
  const float floor = -descentSpeed - engine::Physics::gravity().y * engine::Time::fixedDeltaTime();
  glm::vec3 v = body->velocity();
  if (v.y < floor) {
    v.y = floor;
    body->SetVelocity(v);
  }
}

}  // namespace kit
