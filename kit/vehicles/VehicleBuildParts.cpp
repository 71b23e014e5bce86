/*
 * Creates the objects the car and bike builders hang their components on. PlaceRoot makes the top
 * object, Child adds one at a local offset, and the trigger and sound helpers build on Child and
 * return the part a vehicle record or controller stores.
 */
#include "kit/vehicles/VehicleBuildParts.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace kit {

using engine::GameObject;

GameObject* PlaceRoot(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                      engine::Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  // With a parent, position and rotation are taken in its local space; without one they are world
  // values.
  if (parent) {
    root->transform().SetLocalPositionAndRotation(position, rotation);
  } else {
    root->transform().SetPositionAndRotation(position, rotation);
  }
  return root;
}

GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& local) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  go->transform().SetLocalPosition(local);
  return go;
}

engine::Transform* AddHandleTrigger(GameObject* root, const glm::vec3& local, const glm::vec3& size) {
  GameObject* go = Child(root, "HandleTrigger", local);
  go->SetTag("HandleTrigger");
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(true);
  return &go->transform();
}

engine::AudioSource* AddSound(GameObject* root, const std::string& name,
                              std::shared_ptr<const engine::AudioClip> clip) {
  auto* source = Child(root, name, glm::vec3(0.0f))->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  // The clip arrived by value, so moving it gives up this function's own share and leaves the
  // caller's pointer intact.
  source->SetClip(std::move(clip));
  return source;
}

}  // namespace kit
