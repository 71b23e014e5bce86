/*
 * Refreshes the HUD each frame from the state of the vehicle camera. An open big map takes the
 * frame for itself; otherwise an enabled follow camera means driving, and ShowVehicleUI fills the
 * dashboard from that camera's target, while a disabled or absent one brings back the on-foot
 * controls. Outside systems plug in through optional references and callbacks, which are checked
 * before use.
 */
#include "game/hud/GameUI.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/grappling/PlayerHands.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/ThirdPersonCamera.h"
#include "kit/vehicles/VehicleFollowCamera.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<GameUI>;

// Kept outside the instance, so the icon can be set and read while no GameUI exists.
engine::Ref<engine::GameObject>& IconSlot() {
  static engine::Ref<engine::GameObject> icon;
  return icon;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  // Update comes through here every frame, so SetActive runs only on a real change.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

GameUI* GameUI::Instance() { return Slot::Get(); }
engine::GameObject* GameUI::instPlayerIcon() { return IconSlot().get(); }
void GameUI::SetPlayerIcon(engine::GameObject* icon) { IconSlot() = engine::Ref<engine::GameObject>(icon); }

// For example 3000 revs give 150 - 175 = -25, and from 5300 revs upwards the needle rests at 90.
float GameUI::NeedleAngle(float revs) { return std::clamp(revs / 20.0f - 175.0f, -180.0f, 90.0f); }

void GameUI::Awake() { Slot::Set(this); }

void GameUI::Start() {
  if (auto* traffic = kit::TrafficSystem::Instance()) {
    if (engine::GameObject* onFoot = traffic->playerCamera()) camera = &onFoot->transform();
    if (auto* follow = traffic->playerCameraAs<kit::ThirdPersonCamera>(); follow && follow->target)
      player = follow->target;
  }
  if (mapUI.bigMapView) curPosBigMap = mapUI.bigMapView->transform().position();
}

kit::VehicleFollowCamera* GameUI::FollowCamera() const {
  auto* traffic = kit::TrafficSystem::Instance();
  return traffic ? traffic->vehicleCameraAs<kit::VehicleFollowCamera>() : nullptr;
}

void GameUI::Update() {
  if (panels.bigMap && panels.bigMap->activeSelf()) {
    // The size is kept negative. MapSize adds without a limit and this clamp corrects it: -300
    // plus 200 gives -100, which is pulled back to -200.
    if (engine::Camera* big = mapUI.bigMapView.get())
      big->SetOrthographicSize(std::clamp(big->orthographicSize(), -1200.0f, -200.0f));
    return;
  }
  kit::VehicleFollowCamera* follow = FollowCamera();
  if (follow && follow->isActiveAndEnabled()) {
    ShowVehicleUI();
    SetShown(panels.vehicleControl, true);
    SetShown(panels.playerControl, false);
  } else {
    SetShown(panels.tachometer, false);
    SetShown(panels.vehicleControl, false);
    const bool flying =
        std::any_of(flightPanels.begin(), flightPanels.end(),
                    [](const engine::Ref<engine::GameObject>& p) { return p && p->activeSelf(); });
    SetShown(panels.playerControl, !flying);
  }
}

void GameUI::MapSize(float value) {
  if (engine::Camera* big = mapUI.bigMapView.get()) big->SetOrthographicSize(big->orthographicSize() + value);
}

void GameUI::VehicleRepair() {
  // Calling an empty std::function would throw.
  if (repairVehicle) {
    repairVehicle();
  } else {
    engine::Log::Error("GameUI.VehicleRepair: no vehicle damage system");
  }
}

void GameUI::SetGear(const glm::vec4& colour, const std::string& text) {
  if (engine::Text* gear = vehicleUI.gearText.get()) {
    gear->color = colour;
    gear->text = text;
  }
}

void GameUI::ShowVehicleUI() {
  kit::VehicleFollowCamera* follow = FollowCamera();
  engine::GameObject* target = follow && follow->target ? &follow->target->gameObject() : nullptr;
  // Cleared when there is no target, so the record of an earlier vehicle is not read.
  AIVehicleComponent = target ? target->GetComponent<kit::VehicleRecord>() : nullptr;
  SetShown(panels.tachometer, true);
  auto* vehicle = target ? target->GetComponent<kit::WheeledVehicle>() : nullptr;
  if (!vehicle) return;
  kit::VehicleRecord* record = AIVehicleComponent.get();
  const float speed = record ? record->speed : vehicle->speed();

  gearst = vehicle->currentGear();
  if (engine::Text* text = vehicleUI.speedText.get()) text->text = std::to_string(static_cast<int>(speed));

  const bool bike = onBike && onBike();
  engine::Animator* animator = playerAnimator.get();
  // Speed decides first in automatic mode: at 1 or below the display reads N whatever the gear;
  // above it, gear 1 or more shows its number and anything lower shows R.
  if (vehicle->gearMode() == kit::GearMode::Automatic) {
    if (gearst >= 1 && speed > 1) {
      SetGear(kGearForward, std::to_string(gearst));
    } else if (speed > 1) {
      SetGear(kGearReverse, "R");
      if (bike) {
        // With the hand IK still on, the hands would stay pinned to their targets during the pose.
        if (playerHands) playerHands->SetEnabled(false);
        if (animator) {
          animator->SetBool("BackEnd", false);
          animator->Play("Back");
        }
      }
    } else {
      if (record) record->ForceStop();
      SetGear(kGearNeutral, "N");
      if (animator) animator->SetBool("BackEnd", true);
      if (bike && playerHands) playerHands->SetEnabled(true);
    }
  } else if (vehicle->neutral()) {
    // Outside automatic mode gear 0 means reverse, and neutral is a separate flag that has to be
    // tested first.
    SetGear(kGearNeutral, "N");
  } else if (vehicle->currentGear() != 0) {
    SetGear(kGearForward, std::to_string(gearst));
  } else {
    SetGear(kGearReverse, "R");
  }

  thisAngle = NeedleAngle(vehicle->engineRevs());
  // The needle turns by the negated angle: -25 becomes a z rotation of 25.
  if (engine::Image* needle = vehicleUI.tachometerNeedle.get())
    needle->transform().SetLocalEulerAngles({0, 0, -thisAngle});
  // A shift power of 100 is the full bar, 50 half its width.
  if (engine::Image* bar = vehicleUI.barShiftGUI.get())
    bar->transform().SetLocalScale({vehicle->shiftPower() / 100.0f, 1, 1});
}

}  // namespace game
