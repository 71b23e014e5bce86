#pragma once
// The player's hands on the weapons, from the control table: aim while the aim control is held
// (the follow camera takes the "Aiming" framing over the shoulder and the crosshair shows), fire
// at what lies under the crosshair, reload, switch weapons by wheel, shoulder buttons or number
// keys, strike (the melee control, or fire with no gun in hand). A shot looks along the view camera's forward
// axis, which is the crosshair at the screen's centre. Without a view camera it fires along the character's
// facing.
//
// Switched off (driving, dead) it lets go of the aim.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

namespace kit {

class CharacterInput;
class EquipSlots;
class MeleeManager;
class ShooterManager;

class ShooterInput : public engine::Behaviour {
 public:
  // Animator parameters, written when the animator has them.
  const char* aimParameter = "Aim";
  const char* fireParameter = "Fire";
  const char* meleeParameter = "Melee";
  const char* aimingCameraState = "Aiming";
  // While aiming the body turns to face where the camera looks.
  bool faceAim = true;

  void SetViewCamera(engine::Transform* camera) { camera_ = camera; }
  bool aiming() const { return aiming_; }
  engine::Signal<bool> onAimChanged{"onAimChanged"};

  // The weapon after (+1) or before (-1) the current one, bare fists counted as a place.
  void CycleWeapon(int step);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetAiming(bool on);
  void Shoot();
  void Strike();

  engine::Ref<engine::Transform> camera_;
  engine::Ref<ShooterManager> shooter_;
  engine::Ref<MeleeManager> melee_;
  engine::Ref<EquipSlots> slots_;
  engine::Ref<CharacterInput> input_;
  engine::Ref<engine::Animator> animator_;
  bool aiming_ = false;
};

}  // namespace kit
