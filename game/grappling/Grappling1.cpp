/*
 * Runs a rope as a chain of timed calls: a press casts a ray, fixes the far end of the line and
 * schedules the next step by name, until StopGrapple ends the throw. The grappling flag lets
 * LateUpdate move the near end, and grapplingCdTimer blocks new throws until Update has run it
 * down.
 */
#include "game/grappling/Grappling1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "kit/character/CharacterMotor.h"

namespace game {

// The names must match the strings passed to Invoke below.
Grappling1::Grappling1() {
  RegisterInvokable("ExecuteGrapple", [this] { ExecuteGrapple(); });
  RegisterInvokable("StopGrapple", [this] { StopGrapple(); });
}

void Grappling1::Start() { vthirdPersonController = gameObject().GetComponent<kit::CharacterMotor>(); }

void Grappling1::Update() {
  if (engine::Input::GetMouseButtonDown(grappleKey)) StartGrapple();
  if (grapplingCdTimer > 0) grapplingCdTimer -= engine::Time::deltaTime();
}

void Grappling1::StartGrapple() {
  if (grapplingCdTimer > 0) return;
  if (!cam) return;
  grappling = true;
  const glm::vec3 from = cam->position();
  const glm::vec3 ahead = cam->forward();
  if (auto hit = engine::Physics::Raycast(from, ahead, maxGrappleDistance, whatIsGrappleable)) {
    grapplePoint = hit->point;
    Invoke("ExecuteGrapple", grappleDelayTime);
  } else {
    // A miss still draws a rope, to the point at full range, but skips ExecuteGrapple: by default
    // it lasts 0.25 s, against 1.25 s after a hit.
    grapplePoint = from + ahead * maxGrappleDistance;
    Invoke("StopGrapple", grappleDelayTime);
  }
  if (engine::LineRenderer* line = lr.get()) {
    line->SetEnabled(true);
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(1, grapplePoint);
  }
}

void Grappling1::LateUpdate() {
  if (!grappling || !gunTip) return;
  if (engine::LineRenderer* line = lr.get()) {
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, gunTip->position());
  }
}

void Grappling1::ExecuteGrapple() { Invoke("StopGrapple", 1); }

void Grappling1::StopGrapple() {
  grappling = false;
  grapplingCdTimer = grapplingCd;
  if (engine::LineRenderer* line = lr.get()) line->SetEnabled(false);
}

}  // namespace game
