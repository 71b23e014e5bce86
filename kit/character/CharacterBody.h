#pragma once
// The physical body every character of this package stands in: an upright capsule with its feet at
// the object's origin, on a rigidbody that never tips over. Player characters use a dynamic body
// moved by CharacterMotor; navigation-driven characters use a kinematic one the agent carries.

#include "engine/core/GameObject.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace kit {

struct CharacterBodySettings {
  float radius = 0.35f;
  float height = 1.8f;
  float mass = 70.0f;
  bool kinematic = false;
};

struct CharacterBodyPieces {
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
};

CharacterBodyPieces AddCharacterBody(engine::GameObject& go, const CharacterBodySettings& settings = {});

}  // namespace kit
