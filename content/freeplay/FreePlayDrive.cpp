/*
 * Joins DriveVehicle to the player and the HUD. The component goes on the player and receives the
 * character's parts, the radio and phone buttons are built under their panels, and SeatPanels
 * takes over showing those panels. Game_Manager gets a callback that reports what is being ridden.
 * gm.Player has to be set and the HUD's panels built before this runs.
 */
#include "content/freeplay/FreePlayDrive.h"

#include "content/freeplay/DriveButtons.h"
#include "content/freeplay/PhoneButtons.h"
#include "content/shared/DemoDrive.h"
#include "content/vehicles/CarSeat.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/player/DriveVehicle.h"
#include "game/player/Game_Manager.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/HeadTracking.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterInput.h"
#include "kit/character/ShooterManager.h"

namespace content {

namespace {

using engine::GameObject;

// Field and type names differ in places: characterController takes the EquipSlots and meleeInput
// the ShooterInput.
game::CharacterComponents PartsOf(GameObject& player) {
  game::CharacterComponents c;
  c.rigidbody = player.GetComponent<engine::Rigidbody>();
  c.collider = player.GetComponent<engine::CapsuleCollider>();
  c.navMeshObstacle = player.GetComponent<engine::NavMeshObstacle>();
  c.movement = player.GetComponent<kit::CharacterMotor>();
  c.userInput = player.GetComponent<kit::CharacterInput>();
  c.characterController = player.GetComponent<kit::EquipSlots>();
  c.meleeInput = player.GetComponent<kit::ShooterInput>();
  c.meleeManager = player.GetComponent<kit::MeleeManager>();
  c.shooterManager = player.GetComponent<kit::ShooterManager>();
  c.ammoManager = player.GetComponent<kit::AmmoManager>();
  c.headTracking = player.GetComponentInChildren<kit::HeadTracking>(true);
  return c;
}

// Null when the HUD has no child of that name, so callers check before building on it.
GameObject* Child(GameObject& parent, const char* name) {
  engine::Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

game::DriveVehicle* AddFreePlayDrive(game::Game_Manager& gm, GameObject& hud,
                                     const DemoDriveParts& /*world*/) {
  GameObject* player = gm.Player.get();
  // Leaves before anything is added, so without a player the HUD gets no SeatPanels and gm.riding
  // stays as it was.
  if (!player) return nullptr;
  player->SetActive(true);  // the stand-in kept a seated player switched off; here they sit visibly
  auto* drive = player->AddComponent<game::DriveVehicle>();
  vehicles::KeepAtTheWheel(*player);  // the scene wakes with the player already seated
  drive->characterComponents = PartsOf(*player);

  GameObject* vehicle = Child(hud, "VehicleControls");
  GameObject* onFoot = Child(hud, "PlayerControls");
  if (vehicle) BuildRadioButton(vehicle->transform());
  if (onFoot) drive->CallButton = BuildPhoneButtons(gm, onFoot->transform()).call;
  auto* panels = hud.AddComponent<SeatPanels>();
  // Either panel may be null here; SeatPanels tests each one before switching it.
  panels->vehicleControls = vehicle;
  panels->playerControls = onFoot;

  // Captures nothing and asks for the instance on every call, so it holds no pointer to a
  // DriveVehicle that may be gone; with none it returns a default Riding.
  gm.riding = [] {
    game::DriveVehicle* now = game::DriveVehicle::Instance();
    return now ? now->Ridden() : game::Riding{};
  };
  return drive;
}

}  // namespace content
