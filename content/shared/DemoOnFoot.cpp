/*
 * Builds the armed player on foot, the shoulder camera and the seat that swaps walking for
 * driving. The player object's active flag is the only record of which state holds: inactive means
 * in the car. DemoSeat::Update reads that flag, and Seat then switches player, car and cameras
 * together. AddDemoOnFoot begins in the driving state without touching the car or its follow
 * camera, so the caller hands both over already set up for driving.
 */
#include "content/shared/DemoOnFoot.h"

#include "content/effects/ShotEffects.h"
#include "content/people/DressedCharacter.h"
#include "content/people/HumanRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ControlBindings.h"
#include "engine/render/Camera.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/CharacterDeath.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/Crosshair.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterInput.h"
#include "kit/character/ShooterManager.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/ThirdPersonCamera.h"

namespace content {

namespace {

using engine::GameObject;

// Gets the player in and out of the car with the use control.
class DemoSeat : public engine::Behaviour {
 public:
  engine::Ref<GameObject> player;
  engine::Ref<kit::CarController> car;
  engine::Ref<kit::TrafficSystem> traffic;
  float reach = 4.0f;       // metres from the car's centre within which the player can get in
  float maxExitSpeed = 10;  // km/h

  void Update() override {
    if (!engine::ControlBindings::Pressed(engine::Action::Use) || !player || !car || !traffic) return;
    const bool driving = !player->activeSelf();
    // Above the limit the press does nothing: at 12 km/h the first test fails, and the second
    // needs a player who is already out.
    if (driving && car->speed() <= maxExitSpeed) {
      // Two metres to the car's left and 0.6 m below its origin, so an unturned car at (1.6, 1,
      // -20) puts the player at (-0.4, 0.4, -20). The move comes before Seat(false), so the player
      // appears in the right place.
      engine::Transform& c = car->transform();
      player->transform().SetPositionAndRotation(c.position() - c.right() * 2.0f + glm::vec3(0, -0.6f, 0),
                                                 c.rotation());
      Seat(false);
    } else if (!driving &&
               glm::length(player->transform().position() - car->transform().position()) < reach) {
      Seat(true);
    }
  }

 private:
  // Keeps the four switches in step: player and shoulder camera are on exactly when the follow
  // camera is off. Either camera may be missing from the traffic system and is then passed over.
  void Seat(bool in) {
    player->SetActive(!in);
    car->SetDriveMode(in ? kit::DriveMode::Player : kit::DriveMode::Parked);
    if (GameObject* onFoot = traffic->playerCamera()) onFoot->SetActive(!in);
    if (GameObject* follow = traffic->vehicleCamera()) follow->SetActive(in);
  }
};

GameObject* MakePlayer() {
  // The character of the outfit screen, so the player wears what they picked there.
  GameObject* player = people::BuildDressedCharacter("Player");
  player->SetTag("Player");
  kit::AddCharacterBody(*player);
  player->AddComponent<kit::Health>();
  player->AddComponent<kit::CharacterMotor>();
  player->AddComponent<kit::CharacterInput>();
  auto* slots = player->AddComponent<kit::EquipSlots>();
  player->AddComponent<kit::AmmoManager>();
  auto* shooter = player->AddComponent<kit::ShooterManager>();
  player->AddComponent<kit::MeleeManager>();
  player->AddComponent<kit::ShooterInput>();
  player->AddComponent<kit::CharacterDeath>();
  player->AddComponent<ShotEffects>();
  slots->SetWeapons({
      {"Pistol", kit::WeaponKind::Gun, 20, 80, 0.3f, 12, 48, 1},
      {"Rifle", kit::WeaponKind::Gun, 15, 120, 0.12f, 30, 120, 2},
  });
  // Slot 0 is the pistol, so the weapon list has to be set first.
  slots->Equip(0);
  if (auto* skeleton = player->GetComponentInChildren<engine::Skeleton>(true))
    shooter->SetMuzzle(people::HumanAttachment(*skeleton, "WeaponPoint"));
  return player;
}

}  // namespace

engine::Behaviour* AddDemoOnFoot(GameObject& car, GameObject& followRig) {
  GameObject* player = MakePlayer();
  player->transform().SetPosition(car.transform().position());
  // DemoSeat reads this as driving, so the first accepted use press steps out.
  player->SetActive(false);  // in the car

  GameObject* rig = GameObject::Create("PlayerCamera");
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.2f, 1000);
  auto* orbit = rig->AddComponent<kit::ThirdPersonCamera>();
  orbit->target = &player->transform();
  // Movement and aiming get the same view, so the player walks and shoots relative to one camera.
  player->GetComponent<kit::CharacterInput>()->SetViewCamera(&rig->transform());
  auto* aim = player->GetComponent<kit::ShooterInput>();
  aim->SetViewCamera(&rig->transform());
  kit::Crosshair::Build(*aim);
  rig->SetActive(false);

  GameObject* system = GameObject::Create("TrafficSystem");
  auto* traffic = system->AddComponent<kit::TrafficSystem>();
  // Seat fetches both cameras from here, so a rig not registered would not be switched.
  traffic->SetPlayerCamera(rig);
  traffic->SetVehicleCamera(&followRig);

  // The seat sits on the traffic system's object, which Seat leaves active, and not on the player,
  // which is inactive while driving.
  auto* seat = system->AddComponent<DemoSeat>();
  seat->player = player;
  seat->car = car.GetComponent<kit::CarController>();
  seat->traffic = traffic;
  return seat;
}

}  // namespace content
