/*
 * Moves the player along a rope in coroutine steps that share isGrappling. StartGrappling starts
 * Aim, which after a second casts a ray, stores its point, shows the rope and starts Pull. Pull
 * raises the flag for a short window, and Update moves the player only while it is up. Touching a
 * climbable collider, or calling EndGrappling, starts End, which lowers the flag early.
 */
#include "game/grappling/GrapplingController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "kit/character/CharacterMotor.h"

namespace game {

void GrapplingController::Awake() { controller = gameObject().GetComponent<kit::CharacterMotor>(); }

void GrapplingController::Start() {
  engine::GameObject* hook = engine::Instantiate(grapplingHookTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
  grapplingHook = hook;
  if (hook) grapplingLine = hook->GetComponentInChildren<engine::LineRenderer>(true);
}

engine::Animator* GrapplingController::PlayerAnimator() const {
  if (animator) return animator.get();
  return gameObject().GetComponentInChildren<engine::Animator>(true);
}

void GrapplingController::SetRope(const glm::vec3& from) {
  if (engine::LineRenderer* line = grapplingLine.get()) {
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, from);
    line->SetPosition(1, grapplingPoint);
  }
  if (grapplingHook) grapplingHook->SetActive(true);
}

void GrapplingController::StartGrappling() {
  if (engine::Animator* a = PlayerAnimator()) a->Play("Grab And Slam");
  StartCoroutine(Aim());
}

engine::Coroutine GrapplingController::Aim() {
  if (engine::Animator* a = PlayerAnimator()) {
    a->SetBool("Grab", true);
    engine::Log::Info(a->GetBool("Grab") ? "True" : "False");
  }
  co_await engine::WaitForSeconds{1};
  temp = true;
  // A pull may have begun during the wait; this aim is then dropped.
  if (isGrappling) co_return;
  engine::Camera* eye = engine::Camera::main();
  if (!eye) co_return;
  hit = engine::Physics::Raycast(eye->transform().position(), eye->transform().forward(), maxDistance);
  if (!hit) co_return;
  const bool climbable = hit->collider && hit->collider->gameObject().CompareTag("FreeClimb");
  grapplingPoint = hit->point;
  SetRope(transform().position());
  StartCoroutine(Pull());
  // Arms OnCollisionEnter, which ignores contacts until a climbable surface has been hit.
  if (climbable) col = true;
}

engine::Coroutine GrapplingController::Pull() {
  // The rope hangs for 0.5 s before the player moves; the pull then gets 0.4 s.
  co_await engine::WaitForSeconds{0.5f};
  isGrappling = true;
  co_await engine::WaitForSeconds{0.4f};
  isGrappling = false;
  if (grapplingHook) grapplingHook->SetActive(false);
}

void GrapplingController::Update() {
  if (!isGrappling) return;
  if (engine::Animator* a = PlayerAnimator()) a->SetFloat("InputVertical", grapplingSpeed);
  // Each frame covers a share of the remaining distance: at speed 10 and a 0.02 s frame f is 0.2,
  // so 10 units left become 8. The clamp stops a frame longer than 0.1 s from overshooting the
  // point.
  const float f = std::clamp(engine::Time::deltaTime() * grapplingSpeed, 0.0f, 1.0f);
  const glm::vec3 now = transform().position();
  const glm::vec3 next = now + (grapplingPoint - now) * f;
  transform().SetPosition(next);
  SetRope(next);
  temp = false;
}

void GrapplingController::OnCollisionEnter(const engine::Collision& collision) {
  if (!col || !collision.collider || !collision.collider->gameObject().CompareTag("FreeClimb")) return;
  col = false;
  engine::Log::Info("Free");
  StartCoroutine(End());
}

void GrapplingController::EndGrappling() { StartCoroutine(End()); }

engine::Coroutine GrapplingController::End() {
  co_await engine::NextFrame{};
  // The flag drops a frame before the hook is hidden, because Update calls SetRope while it is up
  // and would show the hook again.
  isGrappling = false;
  co_await engine::NextFrame{};
  if (grapplingHook) grapplingHook->SetActive(false);
}

}  // namespace game
