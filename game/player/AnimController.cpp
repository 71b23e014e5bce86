#include "game/player/AnimController.h"

#include <glm/glm.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

// The roll of the root about its forward axis, in degrees from 0 to 360.
float RollDegrees(const engine::Transform& root) {
  float z = root.eulerAngles().z;
  z = std::fmod(z, 360.0f);
  return z < 0 ? z + 360.0f : z;
}

}  // namespace

void AnimController::Start() {
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void AnimController::Update() {
  engine::Animator* a = anim.get();
  if (!a) return;
  // The root is read every frame: a rider can be moved from one bike to another.
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  const auto* body = root->gameObject().GetComponent<engine::Rigidbody>();
  const float v = body ? glm::length(body->velocity()) : 0.0f;
  const float z = RollDegrees(*root);

  if (v < 1) a->CrossFade("Idle", 0.3f);
  if (1 < v && v < 5) {
    engine::Log::Info("Acce");
    a->CrossFade("acc", 0.3f);
  }
  if (5 < v && v < 10) {
    engine::Log::Info("inspeed");
    a->CrossFade("InSpeed", 0.3f);
  }
  // The turn clips run from upright to a 30 degree lean, so the lean scrubs them.
  if (271 < z && z < 359) {
    engine::Log::Info("RightTurn");
    a->CrossFade("RightTurn", 0.05f, 0, (359 - z) / 30);
    return;
  }
  if (1 < z && z < 89) {
    engine::Log::Info("LeftTurn");
    a->CrossFade("LeftTurn", 0.05f, 0, (z - 1) / 30);
    return;
  }
  if (((0 < z && z < 1) || (359.1f < z && z < 359.9f)) && v > 10) a->CrossFade("InSpeedCont", 0.5f);
}

}  // namespace game
