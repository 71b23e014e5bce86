#pragma once
// The key-driven rope: a press throws it at what the aim point looks at, it holds for a moment
// and lets go, and the next throw waits out a cool-down that starts only at the release.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class LineRenderer;
}

namespace kit {
class CharacterMotor;
}

namespace game {

class Grappling1 : public engine::Behaviour {
 public:
  engine::Ref<kit::CharacterMotor> vthirdPersonController;
  engine::Ref<engine::Transform> cam;
  engine::Ref<engine::Transform> gunTip;
  int whatIsGrappleable = engine::LayerMask::kDefaultRaycastLayers;
  engine::Ref<engine::LineRenderer> lr;
  float maxGrappleDistance = 40;
  float grappleDelayTime = 0.25f;
  float overShootYAxis = 2;
  glm::vec3 grapplePoint{0};
  float grapplingCd = 1.5f;
  float grapplingCdTimer = 0;
  // The right mouse button.
  int grappleKey = 1;
  bool grappling = false;

  void StartGrapple();
  void ExecuteGrapple();
  void StopGrapple();

  Grappling1();
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace game
