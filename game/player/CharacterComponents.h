#pragma once
// The parts of the player character that stand down while they sit in a vehicle: the scene data
// fills it, DriveVehicle switches them all off on the way in and on again on the way out.

#include "engine/core/Object.h"

namespace engine {
class Collider;
class NavMeshObstacle;
class Rigidbody;
}  // namespace engine

namespace kit {
class AmmoManager;
class CharacterInput;
class CharacterMotor;
class EquipSlots;
class HeadTracking;
class MeleeManager;
class ShooterInput;
class ShooterManager;
}  // namespace kit

namespace game {

struct CharacterComponents {
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
  engine::Ref<kit::CharacterMotor> movement;
  engine::Ref<kit::CharacterInput> userInput;
  // What the character holds and draws; nothing to switch while both hands are on the wheel.
  engine::Ref<kit::EquipSlots> characterController;
  engine::Ref<kit::ShooterInput> meleeInput;
  engine::Ref<kit::MeleeManager> meleeManager;
  engine::Ref<kit::ShooterManager> shooterManager;
  engine::Ref<kit::AmmoManager> ammoManager;
  engine::Ref<kit::HeadTracking> headTracking;
};

}  // namespace game
