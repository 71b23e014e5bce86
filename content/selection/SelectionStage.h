#pragma once
// The little 3D studio the selection panels bring along: its own camera and lights, a round
// turntable on a floor, far from anything else in the menu scene, so the panel looks the same
// whatever scene opens it.

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::selection {

struct StageLook {
  glm::vec3 origin{0.0f};      // where the turntable stands, in world space
  glm::vec3 cameraFrom{0.0f};  // relative to the origin
  glm::vec3 cameraAt{0.0f};    // relative to the origin
  float fieldOfView = 35;
  float turntableRadius = 3.2f;
  glm::vec4 background{0.1f, 0.12f, 0.2f, 1};
  glm::vec4 floor{0.16f, 0.18f, 0.28f, 1};
  glm::vec4 ring{0.25f, 0.75f, 1.0f, 1};  // the glowing edge of the turntable
};

struct Stage {
  engine::GameObject* root = nullptr;
  // Turns with RotateByDrag; what stands on it turns with it.
  engine::Transform* turntable = nullptr;
  glm::vec3 spawnPosition{0.0f};  // world position on top of the turntable
};

// Camera depth above the menu scene's own, so the studio covers whatever is behind the panel.
inline constexpr float kStageCameraDepth = 5;

Stage BuildStage(engine::Transform* parent, const StageLook& look);

}  // namespace content::selection
