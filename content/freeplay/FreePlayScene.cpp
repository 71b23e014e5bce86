/*
 * Assembles the free-play scene in one pass: the driven world, the parked vehicles, a manager
 * object that is still inactive, then the HUD and panels that read the manager's references, and
 * last the manager's waking and the player's seating. Later steps find what earlier ones made,
 * either through gm or by searching the scene by type, so the order of calls carries meaning.
 * Callbacks that run during play look their objects up again instead of keeping pointers from the
 * build.
 */
#include "content/freeplay/FreePlayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/freeplay/FreePlayDressing.h"
#include "content/freeplay/FreePlayDrive.h"
#include "content/freeplay/FreePlayHud.h"
#include "content/freeplay/FreePlayParking.h"
#include "content/freeplay/FreePlayPause.h"
#include "content/freeplay/UnlockPanels.h"
#include "content/freeplay/VehicleSummon.h"
#include "content/hud/HudPhone.h"
#include "content/police/PoliceSetup.h"
#include "content/props/FreePlayProps.h"
#include "content/shared/DemoDrive.h"
#include "content/shared/LongLivedObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/phone/CellPhoneHandler.h"
#include "game/player/DriveVehicle.h"
#include "game/player/ExitDamage.h"
#include "game/player/Game_Manager.h"
#include "game/player/TouchControls.h"
#include "game/police/AIContollerPolice.h"
#include "game/police/GameController.h"
#include "game/state/AudioManager.h"
#include "game/state/MusicHandler.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/Health.h"
#include "kit/flight/HelicopterController.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarController.h"

namespace content {

namespace {

using engine::GameObject;
using game::Game_Manager;

// Every car and bike of the scene hurts a player who leaves it moving, and reads the touch controls.
void DressVehicles(GameObject* player) {
  // With no player the vehicles are still dressed, with a null health handed on.
  kit::Health* health = player ? player->GetComponent<kit::Health>() : nullptr;
  for (kit::CarController* car : GameObject::FindObjectsOfType<kit::CarController>())
    DressForPlayer(car->gameObject(), health);
  for (kit::BikeController* bike : GameObject::FindObjectsOfType<kit::BikeController>())
    DressForPlayer(bike->gameObject(), health);
}

// Hands the scene's helicopter to the manager and puts a camera on its rig. The rig is hidden
// after that, so its view does not compete with the start car's. A scene without a helicopter
// leaves the manager untouched.
void WireHelicopter(Game_Manager& gm) {
  auto* heli = GameObject::FindObjectOfType<kit::HelicopterController>();
  if (!heli) return;
  gm.helicopter = heli;
  if (GameObject* rig = heli->cameraRig.get()) {
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60);
    camera->SetClipPlanes(0.3f, 1500);
    kit::SetViewDepth(rig, kit::view_depth::kHelicopter);
    rig->SetActive(false);
  }
  // The get-in button is held back while the jetpack is on. Leaving hides it without that check,
  // so a button shown before the jetpack started still goes away.
  heli->onPlayerEnter = [] {
    Game_Manager* now = Game_Manager::Instance();
    if (now && !now->bjetpack && now->getInHelicopter) now->getInHelicopter->SetActive(true);
  };
  heli->onPlayerExit = [] {
    Game_Manager* now = Game_Manager::Instance();
    if (now && now->getInHelicopter) now->getInHelicopter->SetActive(false);
  };
}

// The phone's 6040 calls the police off: no more units, the wanted level's counters back to 0.
void WirePhonePolice() {
  auto* phone = GameObject::FindObjectOfType<game::CellPhoneHandler>(true);
  if (!phone) return;
  // Both objects are looked up when the call is made. Without a GameController the budget is
  // emptied with an empty list.
  phone->police.stopSpawning = [] {
    auto* budget = GameObject::FindObjectOfType<game::AIContollerPolice>(true);
    auto* wanted = GameObject::FindObjectOfType<game::GameController>(true);
    if (budget) budget->EmptyBudget(wanted ? wanted->humanSimpleEmpty : std::vector<std::string>{});
  };
  // The count is kept in two places, on the GameController and in the traffic spawner, so both go
  // back to 0. Either one may be missing without stopping the other's reset.
  phone->police.resetCounters = [] {
    if (auto* wanted = GameObject::FindObjectOfType<game::GameController>(true)) {
      wanted->counter = 0;
      wanted->policeCounter = 0;
    }
    if (auto* budget = GameObject::FindObjectOfType<game::AIContollerPolice>(true)) {
      if (kit::TrafficSpawner* spawner = budget->trafficSpawner()) spawner->SetPoliceCreated(0);
    }
  };
}

}  // namespace

void BuildFreePlayScene() {
  const DemoDriveParts world = BuildDemoDrive();
  world.seat->SetEnabled(false);  // the HUD's buttons take the player in and out here
  AddFreePlayParking(world.layout, *world.car);
  GameObject* player = GameObject::FindWithTag("Player");
  // The second lookup goes by name and also finds an inactive player. It may still give null,
  // which is why the later uses check.
  if (!player) player = GameObject::FindIncludingInactive("Player");
  // Comes after the parking, so the search by type takes in the cars and bikes just added.
  DressVehicles(player);
  AddSceneMusic({"CarSong3", "CarSong4", "CarSong5"});
  auto* traffic = kit::TrafficSystem::Instance();

  GameObject* host = GameObject::Create("GameManager");
  host->SetActive(false);  // wakes once every reference is set, as scene data would have it
  auto* gm = host->AddComponent<Game_Manager>();
  gm->controlMode = game::ControlMode::touch;
  // One object fills all three roles here.
  gm->Player = player;
  gm->ThirdPersonBody = player;
  gm->thirdPersonCtrl = player;
  gm->mainCamera = world.followRig;
  // Without a traffic system the manager's on-foot camera stays unset.
  if (traffic) gm->thirdpersonCamera = traffic->playerCamera();
  gm->playerSwpawn = world.sidewalkSpawns;
  if (auto sky = engine::RenderSettings::skybox()) gm->skyMaterials = {sky};
  if (player) {
    if (auto* input = player->GetComponent<kit::CharacterInput>())
      input->SetTouchSource(std::make_shared<game::TouchCharacter>());
    // Null when the player has no CharacterInput, in which case no touch source was set either.
    gm->tpInput = player->GetComponent<kit::CharacterInput>();
  }
  WireHelicopter(*gm);
  DressFreePlay(*gm);
  police::PlacePolice(player);
  GameObject* hud = BuildFreePlayHud(*gm);
  // Reads gm.Player and gm.gunButton and hangs its choice hooks on the HUD, so it has to follow
  // both the player's references and the HUD, and come before the choices are plugged in.
  BuildUnlockPanels(*gm, hud);
  PlugUnlockChoices(*gm, hud, world.layout);

  // The player starts behind the wheel of the start car, as if they had just asked to drive.
  game::DriveVehicle* drive = AddFreePlayDrive(*gm, *hud, world);
  if (drive) WirePhoneButtons(*gm, drive->CallButton.get());
  WirePhonePolice();
  host->SetActive(true);
  // The flag is static and keeps its value from one scene load to the next, so it is set afresh
  // for a player who starts seated.
  Game_Manager::driving = true;
  if (drive) drive->SeatAtOnce(*world.car);
  AddFreePlayProps();  // after the seat: the repair button reaches the car the player drives
}

// Registers the pause menu along with the scene, so its key is known before play can ask for it.
void RegisterFreePlay(engine::Engine& engine) {
  engine.RegisterScene("RivexGamePlay", BuildFreePlayScene);
  RegisterPauseMenu();
}

}  // namespace content
