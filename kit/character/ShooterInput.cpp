/*
 * Reads the control table every Update and passes the requests to the weapon, slot, melee and
 * camera components found in Awake. Aim is settled first, then weapon changes, reloading and
 * striking, then fire, so a shot uses the weapon chosen in the same frame. The body's facing and
 * the animator's aim stance follow last.
 */
#include "kit/character/ShooterInput.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ControlBindings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterManager.h"

namespace kit {

using engine::Action;
using engine::ControlBindings;

void ShooterInput::Awake() {
  shooter_ = GetComponent<ShooterManager>();
  melee_ = GetComponent<MeleeManager>();
  slots_ = GetComponent<EquipSlots>();
  input_ = GetComponent<CharacterInput>();
  animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void ShooterInput::CycleWeapon(int step) {
  EquipSlots* slots = slots_.get();
  if (!slots || slots->weaponCount() == 0) return;
  // Places: -1 (fists), 0 .. count-1.
  const int places = slots->weaponCount() + 1;
  // A refused weapon is stepped over; the fists never refuse.
  int place = slots->currentIndex() + 1;
  // At most one full round, so refused weapons cannot keep the loop going.
  for (int tries = 0; tries < places; ++tries) {
    // Adding places before the second remainder keeps a backward step in range: with 2 weapons
    // there are 3 places, and -1 from the fists gives place 2, which is weapon index 1.
    place = ((place + step) % places + places) % places;
    if (place == 0) {
      slots->Unequip();
      return;
    }
    if (slots->Equip(place - 1)) return;
  }
}

void ShooterInput::SetAiming(bool on) {
  // Update calls this every frame; the camera and listeners hear only of changes.
  if (aiming_ == on) return;
  aiming_ = on;
  if (CharacterInput* input = input_.get()) {
    if (on) {
      input->SetCameraState(aimingCameraState);
    } else {
      input->ResetCameraState();
    }
  }
  onAimChanged.Invoke(on);
}

void ShooterInput::Strike() {
  MeleeManager* melee = melee_.get();
  if (melee && melee->Strike().struck && animator_ && animator_->HasParameter(meleeParameter))
    animator_->SetTrigger(meleeParameter);
}

void ShooterInput::Shoot() {
  const EquipSlots* slots = slots_.get();
  const Weapon* inHand = slots ? slots->currentWeapon() : nullptr;
  ShooterManager* shooter = shooter_.get();
  // With slots the weapon in hand decides; without them the shooter's own weapon is taken to be a
  // gun.
  const bool gun = shooter && (slots ? inHand && inHand->kind == WeaponKind::Gun : true);
  if (!gun) {
    // Fists or a blade: the fire control strikes.
    if (ControlBindings::Pressed(Action::Fire)) Strike();
    return;
  }
  // Runs every frame while fire is held; the manager's next shot time sets the rate.
  ShotResult shot;
  if (engine::Transform* cam = camera_.get()) {
    shot = shooter->FireThrough(cam->position(), cam->forward());
  } else {
    shot = shooter->FireForward();
  }
  if (shot.fired() && animator_ && animator_->HasParameter(fireParameter))
    animator_->SetTrigger(fireParameter);
}

void ShooterInput::Update() {
  SetAiming(ControlBindings::Held(Action::Aim));

  if (ControlBindings::Pressed(Action::NextWeapon)) CycleWeapon(1);
  if (ControlBindings::Pressed(Action::PreviousWeapon)) CycleWeapon(-1);
  // A negative number means no key; 0 selects the fists and 1 the weapon at index 0.
  if (const int number = ControlBindings::NumberPressed(); number >= 0 && slots_) {
    if (number == 0) {
      slots_->Unequip();
    } else {
      slots_->Equip(number - 1);
    }
  }

  if (ControlBindings::Pressed(Action::Reload) && shooter_) shooter_->Reload();
  if (ControlBindings::Pressed(Action::Melee)) Strike();
  // A click on a HUD button is the button's, not a shot.
  engine::UiSystem* ui = engine::UiSystem::Current();
  const bool pressOnUi = ui && ui->events().pointerPress() && engine::Input::GetMouseButton(0);
  if (ControlBindings::Held(Action::Fire) && !pressOnUi) Shoot();

  engine::Transform* cam = camera_.get();
  if (aiming_ && faceAim && cam) {
    const glm::vec3 f = cam->forward();
    // Looking straight up or down leaves no heading to turn to, so the body keeps its facing.
    if (std::hypot(f.x, f.z) > 1e-3f) {
      // Yaw is measured from +Z towards +X: a forward of (1, 0, 0) gives 90 degrees.
      const glm::quat facing = glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
      if (auto* body = GetComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
        body->MoveRotation(facing);
      } else {
        transform().SetRotation(facing);
      }
    }
  }
  if (animator_ && animator_->HasParameter(aimParameter)) {
    const EquipSlots* slots = slots_.get();
    const Weapon* w = slots ? slots->currentWeapon() : (shooter_ ? &shooter_->weapon : nullptr);
    // Stance 0 stands for not aiming or having no gun in hand.
    animator_->SetInteger(aimParameter, aiming_ && w && w->kind == WeaponKind::Gun ? w->aimStance : 0);
  }
}

// Update no longer runs once disabled, so the aim, camera state and stance are released here.
void ShooterInput::OnDisable() {
  SetAiming(false);
  if (animator_ && animator_->HasParameter(aimParameter)) animator_->SetInteger(aimParameter, 0);
}

}  // namespace kit
