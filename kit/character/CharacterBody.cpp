#include "kit/character/CharacterBody.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

CharacterBodyPieces AddCharacterBody(engine::GameObject& go, const CharacterBodySettings& settings) {
  using engine::RigidbodyConstraints;
  CharacterBodyPieces made;
  made.capsule = go.AddComponent<engine::CapsuleCollider>();
  made.capsule->SetRadius(settings.radius);
  made.capsule->SetHeight(settings.height);
  made.capsule->SetCenter(glm::vec3(0, settings.height * 0.5f, 0));
  made.body = go.AddComponent<engine::Rigidbody>();
  made.body->SetMass(settings.mass);
  made.body->SetKinematic(settings.kinematic);
  made.body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  // A character standing still must still react to the frame it is pushed or told to jump.
  made.body->SetSleepingAllowed(false);
  return made;
}

}  // namespace kit
