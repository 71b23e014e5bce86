#pragma once
// A complete helicopter in one call: body box and rigidbody on the root, the main rotor, the
// position marker, the camera rig and the player trigger around it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kit {

struct HelicopterBuild {
  std::string name = "Helicopter";
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  engine::Transform* parent = nullptr;
  float mass = 1500;
  glm::vec3 bodySize{2.2f, 1.8f, 6.0f};
  glm::vec3 triggerSize{6.0f, 3.0f, 9.0f};
};

// Root: BoxCollider, Rigidbody, HelicopterController. Children: "MainRotor" (HelicopterRotor),
// "PositionMarker", "CameraRig", "PlayerTrigger" (trigger box).
engine::GameObject* MakeHelicopter(const HelicopterBuild& build = {});

}  // namespace kit
