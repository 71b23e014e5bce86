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
  if (settings.kinematic) made.body->SetGivesWayTo(settings.givesWayTo);
  made.body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  // A character standing still must still react to the frame it is pushed or told to jump.
  made.body->SetSleepingAllowed(false);
  return made;
}

void SetCharacterFallen(engine::Rigidbody& body, bool fallen, const glm::vec3& velocity) {
  // The capsule stays upright either way: the character's own animation lies it down and gets it
  // up, the body only carries it where the hit threw it.
  body.SetKinematic(!fallen);
  body.SetVelocity(fallen ? velocity : glm::vec3(0.0f));
}

}  // namespace kit
