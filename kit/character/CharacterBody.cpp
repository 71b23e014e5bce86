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
  using engine::RigidbodyConstraints;
  if (fallen) {
    body.SetKinematic(false);
    body.SetConstraints(RigidbodyConstraints::None);
    body.SetVelocity(velocity);
    // A tumble rather than a slide.
    body.SetAngularVelocity(glm::vec3(velocity.z, 0, -velocity.x) * 0.6f);
  } else {
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    body.SetKinematic(true);
  }
}

}  // namespace kit
