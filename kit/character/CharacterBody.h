#pragma once
// The physical body every character of this package stands in: an upright capsule with its feet at
// the object's origin, on a rigidbody that never tips over. Player characters use a dynamic body
// moved by CharacterMotor; navigation-driven characters use a kinematic one the agent carries,
// which gives way to cars (they pass through it and it hears of them) rather than stopping them
// dead like a wall.

#include <glm/glm.hpp>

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
  // A kinematic body lets dynamic bodies at least this heavy through (see Rigidbody::givesWayTo).
  float givesWayTo = 300.0f;
};

struct CharacterBodyPieces {
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
};

CharacterBodyPieces AddCharacterBody(engine::GameObject& go, const CharacterBodySettings& settings = {});

// Knocked over: the body turns dynamic, thrown with `velocity`. Standing again: back to the
// kinematic body navigation carries.
void SetCharacterFallen(engine::Rigidbody& body, bool fallen, const glm::vec3& velocity);

}  // namespace kit
