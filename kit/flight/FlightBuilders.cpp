/*
 * Builds a helicopter as a root object that carries the body box, the rigidbody and the
 * controller, then hangs its named children around it. Child offsets come from half the body size,
 * so a resized body keeps its parts outside or inside it as before. The rotor, marker and camera
 * rig are handed to the controller as references; the trigger box is not.
 */
#include "kit/flight/FlightBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/flight/HelicopterController.h"
#include "kit/flight/HelicopterRotor.h"

namespace kit {

using engine::GameObject;

namespace {
GameObject* Child(GameObject* parent, const char* name, const glm::vec3& local) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  go->transform().SetLocalPosition(local);
  return go;
}
}  // namespace

GameObject* MakeHelicopter(const HelicopterBuild& b) {
  GameObject* root = GameObject::Create(b.name, b.parent);
  // With a parent the build's position and rotation are local to it, without one they are in world
  // space.
  if (b.parent) {
    root->transform().SetLocalPositionAndRotation(b.position, b.rotation);
  } else {
    root->transform().SetPositionAndRotation(b.position, b.rotation);
  }
  // The default body of 2.2 x 1.8 x 6 gives half sizes 1.1, 0.9 and 3: the rotor sits 1.2 above
  // the centre and the camera rig 3.9 up and 11 behind.
  const glm::vec3 half = b.bodySize * 0.5f;
  root->AddComponent<engine::BoxCollider>()->SetSize(b.bodySize);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(b.mass);
  body->SetDrag(0.4f);
  body->SetAngularDrag(1.0f);
  body->SetSleepingAllowed(false);
  // Hanging the mass below the rotor makes it settle level by itself, as a real one does.
  body->SetCenterOfMass(glm::vec3(0, -half.y * 0.5f, 0));

  auto* heli = root->AddComponent<HelicopterController>();
  heli->mainRotor = Child(root, "MainRotor", glm::vec3(0, half.y + 0.3f, 0))->AddComponent<HelicopterRotor>();
  heli->positionMarker = &Child(root, "PositionMarker", glm::vec3(0, 0, half.z * 0.4f))->transform();
  heli->cameraRig = Child(root, "CameraRig", glm::vec3(0, half.y + 3, -half.z - 8));
  GameObject* trigger = Child(root, "PlayerTrigger", glm::vec3(0.0f));
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetSize(b.triggerSize);
  box->SetTrigger(true);
  return root;
}

}  // namespace kit
