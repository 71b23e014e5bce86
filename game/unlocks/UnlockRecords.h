#pragma once
// One entry of the in-play weapon and vehicle panels, as the HUD builder sets it up. The outfit
// panel's entries are the outfit screen's own record (PlayerWatchAddCustmizationStruct).

#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

struct GunSeletionStruct {
  engine::Ref<engine::GameObject> guns;  // the weapon's button, with its item slot
  std::string name;
  int watchAddToUnlock = 0;                      // not read during play
  int gunPrice = 0;                              // not read during play
  int Unlocked = 0;                              // not read during play
  engine::Ref<engine::GameObject> gunLockedBtn;  // the lock sign over the button
};

struct VehiclesSelectionStruct {
  engine::Ref<engine::GameObject> vehicle;  // the vehicle's button
  std::string name;
  int watchAddToUnlockVehicle = 0;  // not read during play
  int vehiclePrice = 0;             // not read during play
  int Unlocked = 0;                 // not read during play
  int vehicleIndex = 0;             // not read during play
  engine::Ref<engine::GameObject> lockedButton;
  engine::Ref<engine::Text> VLockedButtonText;
};

}  // namespace game
