#pragma once
// The touch HUD's grappling hook: aim along the main camera, and be pulled towards the hit for a
// short moment; a climbable wall ("FreeClimb") ends the pull as the player lands on it.

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class LineRenderer;
}  // namespace engine

namespace kit {
class CharacterMotor;
}

namespace game {

class GrapplingController : public engine::Behaviour {
 public:
  engine::Template grapplingHookTemplate;
  float maxDistance = 50;
  float grapplingSpeed = 10;
  engine::Ref<kit::CharacterMotor> controller;
  engine::Ref<engine::GameObject> grapplingHook;
  engine::Ref<engine::LineRenderer> grapplingLine;
  bool isGrappling = false;
  glm::vec3 grapplingPoint{0};
  std::optional<engine::RaycastHit> hit;
  bool temp = false;
  bool col = false;

  // The player's animator (the one the vehicle-entry code drives); the player's own when unset.
  engine::Ref<engine::Animator> animator;

  void StartGrappling();
  void EndGrappling();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Animator* PlayerAnimator() const;
  void SetRope(const glm::vec3& from);
  engine::Coroutine Aim();
  engine::Coroutine Pull();
  engine::Coroutine End();
};

}  // namespace game
