/*
 * Switches the player between walking, vehicles, helicopter and jetpack by showing and hiding
 * scene objects, setting flags and starting the timed sequences that finish a change. Button
 * handlers write the static control values, while Update runs the per-frame work until enough play
 * time is banked. Vehicle handlers ask the `riding` callback what the player sits in, so it has to
 * answer before the seat is emptied. Scene references are tested before use, and the player's
 * components are looked up afresh when needed.
 */
#include "game/player/Game_Manager.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/player/ExitDamage.h"
#include "game/state/AudioManager.h"
#include "game/state/PrefKeys.h"
#include "kit/character/CharacterDeath.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/Health.h"
#include "kit/character/ParachuteController.h"
#include "kit/flight/DroneFlight.h"
#include "kit/flight/HelicopterController.h"
#include "kit/flight/HelicopterRotor.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/vehicles/VehicleFollowCamera.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<Game_Manager>;

// Weapons and vehicles every player has, written again on each start so nothing can lock them.
constexpr std::array<int, 10> kDefaultWeapons = {0, 1, 6, 7, 12, 13, 18, 19, 24, 25};
constexpr std::array<int, 3> kDefaultVehicles = {0, 1, 16};

// CarDefaultSong is also what the helicopter and jetpack start, so StopRadio, which goes through
// this list, silences those modes too.
constexpr std::array<const char*, 5> kRadioSongs = {"CarDefaultSong", "CarSong2", "CarSong3", "CarSong4",
                                                    "CarSong5"};
constexpr float kSlice = 180;            // seconds of play banked at a time
constexpr float kStopAfterMinutes = 60;  // one hour in the same scene

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

Game_Manager* Game_Manager::Instance() { return Slot::Get(); }

// The control values are static and outlive any one controller; without this a pedal held at a
// scene change would still be pressed in the next scene.
Game_Manager::Game_Manager() {
  // The controls belong to one scene's stay: a new controller starts from released buttons.
  accelFwd = accelBack = steerAmount = 0;
  shift = brake = driving = jump = false;
}

// DroneFlight is kept off from the outset, since it belongs to the jetpack: JetPack() enables it
// and JetPackClose() disables it.
void Game_Manager::Awake() {
  Slot::ClaimLast(this);
  if (Player) {
    if (auto* flight = Player->GetComponent<kit::DroneFlight>()) flight->SetEnabled(false);
  }
}

// Another controller may have claimed the slot before this one is destroyed, so the slot is
// cleared only while it still points here.
void Game_Manager::OnDestroy() {
  if (Slot::Get() == this) Slot::Clear();
}

// Null when there is no player or the player has no Health; callers test the result.
kit::Health* Game_Manager::PlayerHealth() const {
  return Player ? Player->GetComponent<kit::Health>() : nullptr;
}

engine::Animator* Game_Manager::PlayerAnimator() const {
  return Player ? Player->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void Game_Manager::Start() {
  if (!skyMaterials.empty()) {
    // The pick is used directly as an index, so with three materials it must be 0, 1 or 2. With an
    // empty list sky_ stays null and Update skips the turning.
    const int pick = engine::Random::Range(0, static_cast<int>(skyMaterials.size()));
    sky_ = skyMaterials[static_cast<size_t>(pick)];
    engine::RenderSettings::SetSkybox(sky_);
  }
  if (!tpInput) tpInput = gameObject().GetComponentInParent<kit::CharacterInput>();
  SetShown(Stamina, false);
  if (auto* animator = PlayerAnimator()) animator->SetBool("WaterCollusion", false);
  for (int weapon : kDefaultWeapons) engine::Prefs::SetInt(keys::Unlocked(weapon), 1);
  for (int vehicle : kDefaultVehicles) engine::Prefs::SetInt(keys::UnlockedVehicle(vehicle), 1);
  SetShown(jetPackParticles, false);
  SetShown(jetPack, false);
  if (jetPackOff) jetPackOff->gameObject().SetActive(false);
  SetShown(JetPackControl, false);
  SetShown(gunsWindow, false);
  SetShown(fadingPanel, false);
  SetShown(getOutHelicopter, false);
  SetShown(helicopterCtrl, false);
  if (auto* traffic = kit::TrafficSystem::Instance())
    vehicleCamera = traffic->vehicleCameraAs<kit::VehicleFollowCamera>();
  StartUnlockPanels(Player ? Player->GetComponent<kit::EquipSlots>() : nullptr);
  HealthReward();
  if (Player) {
    // The listener captures `this`, so its subscription is held in death_, a member, and lasts no
    // longer than the controller.
    if (auto* death = Player->GetComponent<kit::CharacterDeath>())
      death_ = death->onDead.AddScopedListener([this](const kit::DamageInfo&) { OnPlayerDead(); });
  }
}

// Pays out health deals whose flag is 1, then sets the flag to 0 so that each is paid once. If
// both are waiting, 80 is healed before 100 and TotalHealth is saved after each. Without a Health
// the flags are left alone, and the deals wait for a later start.
void Game_Manager::HealthReward() {
  engine::Log::Info("health_deals");
  kit::Health* health = PlayerHealth();
  if (!health) return;
  struct Deal {
    const char* key;
    float amount;
    const char* line;
  };
  for (const Deal& d : {Deal{keys::HealthDeal5, 80, "health_deal_5  RECEIVED"},
                        Deal{keys::HealthDeal6, 100, "health_deal_6  RECEIVED"}}) {
    if (engine::Prefs::GetInt(d.key, 0) != 1) continue;
    health->Heal(d.amount);
    engine::Prefs::SetInt(keys::TotalHealth, static_cast<int>(health->currentHealth()));
    engine::Prefs::SetInt(d.key, 0);
    engine::Log::Info("{}", d.line);
  }
}

void Game_Manager::Update() {
  if (stopped_) return;
  // The angle comes from the clock rather than from adding steps: at 100 seconds it is 40,
  // whatever the frame rate.
  if (sky_) sky_->SetFloat("_Rotation", engine::Time::time() * 0.4f);
  Hearts();
  // Opening is tried only with the jetpack off. Success clears Parachutebool, which
  // GettingOutHelicopter sets.
  if (!bjetpack && Player) {
    if (auto* chute = Player->GetComponent<kit::ParachuteController>()) {
      if (chute->TryOpen()) Parachutebool = false;
    }
  }
  BankPlayTime();
  // Slices are about three minutes, so the limit comes after about 20 of them. The frame that
  // reaches it has already done the work above; later frames return at the top.
  if (totalTime >= kStopAfterMinutes) {
    stopped_ = true;
    return;
  }
  // Clamped to exactly 0 because GetInVehicl and GetOutVehicle compare the timer with 0.
  drivingTimer = std::max(0.0f, drivingTimer - engine::Time::deltaTime());
}

// Health of 250 gives shown = 2, so hearts 0 and 1 light and heart 2 goes dark. All three are set
// on every call, so hearts also go out as health drops.
void Game_Manager::Hearts() {
  kit::Health* health = PlayerHealth();
  if (!health) return;
  const float h = health->currentHealth();
  int shown = 0;
  if (h > 100 && h < 200)
    shown = 1;
  else if (h > 200 && h < 300)
    shown = 2;
  else if (h > 300 && h < 400)
    shown = 3;
  if (shown > 0) engine::Log::Info("Health is {}", h);
  for (int i = 0; i < 3; ++i) SetShown(healthHearts[static_cast<size_t>(i)], i < shown);
}

// Time is banked in whole seconds as minutes: 180.4 s adds 180 / 60 = 3. The saved figure only
// rises: with 9 stored, a total of 6 leaves it alone and 12 replaces it. Since totalTime starts at
// 0 for each controller, the pref holds the longest single stay, not a sum.
void Game_Manager::BankPlayTime() {
  timeElapsed += engine::Time::deltaTime();
  if (timeElapsed < kSlice) return;
  totalTime += std::floor(timeElapsed) / 60.0f;
  if (totalTime > static_cast<float>(engine::Prefs::GetInt(keys::TimePlayed, 0)))
    engine::Prefs::SetInt(keys::TimePlayed, static_cast<int>(totalTime));
  timeElapsed = 0;
}

// The value is stored for any vehicle; the rest only animates a rider on a bike. The comparisons
// are exact, so the buttons must send 1 or -1 to start a lean, and any other value, such as 0 on
// release, ends both leans.
void Game_Manager::VehicleSteer(float amount) {
  steerAmount = amount;
  // Calling an empty std::function throws, so an unset callback is read as riding nothing.
  const Riding now = riding ? riding() : Riding{};
  if (!now.bike) return;
  engine::Animator* animator = PlayerAnimator();
  if (!animator) return;
  if (amount == 1.0f) {
    engine::Log::Info("AnimRight");
    engine::Log::Info("Right {}", steerAmount);
    animator->Play("Right");
  } else if (amount == -1.0f) {
    engine::Log::Info("AnimLeft");
    animator->SetBool("RightEnd", true);
    engine::Log::Info("Left {}", steerAmount);
    animator->Play("Left");
  } else {
    animator->SetBool("RightEnd", true);
    animator->SetBool("leftEnd", true);
  }
}

void Game_Manager::BACK() {
  if (auto* animator = PlayerAnimator()) animator->SetBool("BackEnd", true);
}

void Game_Manager::CameraSwitch() {
  if (!vehicleCamera) return;
  ++vehicleCamera->currentView;
  if (vehicleCamera->currentView > static_cast<int>(vehicleCamera->cameraViews.size()))
    vehicleCamera->currentView = 0;
}

// The pause button is disabled first so a second press cannot stack another menu;
// PauseMenuByMe::Resume enables it again. Time scale 0 also holds the game-time waits of the
// running sequences.
void Game_Manager::PauseScene() {
  if (btnPause) {
    if (auto* button = btnPause->GetComponent<engine::Button>()) button->interactable = false;
  }
  engine::Time::SetTimeScale(0);
  engine::Instantiate(engine::Resources::Load("Menus/PauseMenu"));
}

void Game_Manager::Home() {
  engine::SceneManager::LoadScene("MainMenu");
  engine::Destroy(&gameObject());
}

void Game_Manager::Reset() {
  engine::SceneManager::LoadScene("RivexGamePlay");
  engine::Destroy(&gameObject());
}

void Game_Manager::Quit() { engine::Application::Quit(); }

void Game_Manager::MobileButtonONOF() {
  if (MobileButton) MobileButton->SetEnabled(false);
  StartCoroutine(Delay());
}

void Game_Manager::PlayerHealthIncrease() {
  if (kit::Health* health = PlayerHealth()) health->Heal(30);
}

void Game_Manager::StopRadio() {
  if (AudioManager* audio = AudioManager::Instance()) {
    for (const char* song : kRadioSongs) audio->Stop(song);
  }
}

// Callers raise their counter before passing it, so the first use passes 1 and shows nothing, and
// the second passes 2 and asks for an ad. Vehicles, helicopter and jetpack count separately.
void Game_Manager::ShowInterstitialOnEven(int count) {
  if (count % 2 != 0) return;
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
}

void Game_Manager::GetInVehicl() {
  if (auto* animator = PlayerAnimator()) animator->SetBool("WaterCollusion", false);
  SetShown(gunHandler, false);
  SetShown(gunButton, false);
  if (mainCamera) {
    if (auto* camera = mainCamera->GetComponent<engine::Camera>()) camera->SetEnabled(true);
  }
  SetShown(thirdpersonCamera, false);
  SetShown(cameraMove, false);
  // The driving flag changes only when the timer has run out. Setting it to 4 holds the flag
  // steady for the next four seconds of game time.
  if (drivingTimer == 0) {
    driving = true;
    drivingTimer = 4;
  }
  ShowInterstitialOnEven(++countAdV);
  accelBack = 0;
  steerAmount = 0;
}

// Must run while the seat still reports the ride, as type and speed decide the damage and the
// camera's return. Leaving a car at 40 km/h costs 20 and a bike 2; at exactly 10 or below there is
// no damage. On foot neither branch runs, so a restart can call this too.
void Game_Manager::GetOutVehicle() {
  accelFwd = 0;
  accelBack = 0;
  StopRadio();
  SetShown(gunHandler, true);
  SetShown(gunButton, true);
  SetShown(thirdpersonCamera, true);
  SetShown(cameraMove, true);
  if (drivingTimer == 0) {
    driving = false;
    drivingTimer = 3;
  }
  const Riding now = riding ? riding() : Riding{};
  engine::Animator* animator = PlayerAnimator();
  if (now.car) {
    if (now.speed > 10) {
      if (animator) animator->SetBool("HighSpeed", true);
      if (CarExitDamage* damage = CarExitDamage::Instance()) damage->Hurt(20);
      StartCoroutine(Wait());
    } else {
      StartCoroutine(CameraWait());
      if (animator) animator->SetBool("HighSpeed", false);
    }
  }
  if (now.bike) {
    if (animator) animator->SetBool("SlowSpeed", false);
    if (now.speed > 10) {
      if (BikeExitDamage* damage = BikeExitDamage::Instance()) damage->Hurt(2);
      StartCoroutine(Wait());
    } else {
      StartCoroutine(CameraWait());
    }
  }
}

// Only the rotor, flags and gun controls change at once; FadeIntoHelicopter swaps the camera and
// body once the panel is up.
void Game_Manager::GettingInHelicopter() {
  ShowInterstitialOnEven(++countAdH);
  bHeliCopter = true;
  if (helicopter && helicopter->mainRotor) helicopter->mainRotor->rotorSpeed = 250;
  SetShown(gunButton, false);
  SetShown(gunHandler, false);
  StartCoroutine(FadeIntoHelicopter());
}

void Game_Manager::GettingOutHelicopter() {
  Parachutebool = true;
  bHeliCopter = false;
  StopRadio();
  SetShown(gunButton, true);
  SetShown(gunHandler, true);
  // A small force remains during the fade; FadeOutOfHelicopter sets it to 0 two seconds later.
  if (helicopter) helicopter->engineForce = 1;
  StartCoroutine(FadeOutOfHelicopter());
}

void Game_Manager::JetPack() {
  bJetPackOn = true;
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->Play("CarDefaultSong");
    audio->SetBgMusicVolume("CarDefaultSong", 0.5f);
  }
  SetShown(jetPackParticles, true);
  engine::Animator* animator = PlayerAnimator();
  // A rig without the flying clip keeps its pose rather than failing the switch.
  if (animator && animator->HasState(0, "Free Flying")) animator->Play("Free Flying", 0);
  SetShown(jetPack, true);
  bjetpack = true;
  if (tpInput) tpInput->SetCameraState("JetPack");
  auto* motor = Player ? Player->GetComponent<kit::CharacterMotor>() : nullptr;
  // Clearing the grounded state is not enough alone: with the check still on, the motor could find
  // ground and set it again. JetPackClose restores both.
  if (motor) {
    motor->SetGroundCheck(false);
    motor->SetGrounded(false);
  }
  if (animator) {
    // The motor knows its rig's name for the grounded parameter; "OnGround" stands in when there
    // is no motor.
    animator->SetBool(motor ? motor->groundedParameter : "OnGround", false);
    animator->SetFloat("FlyingStatus", 0);
  }
  if (jetPackOff) jetPackOff->gameObject().SetActive(true);
  if (Player) {
    if (auto* flight = Player->GetComponent<kit::DroneFlight>()) flight->SetEnabled(true);
  }
  SetShown(JetPackControl, true);
  ShowInterstitialOnEven(++Adcount);
}

// Undoes JetPack() step by step, so a change to one usually needs its counterpart in the other.
void Game_Manager::JetPackClose() {
  bJetPackOn = false;
  StopRadio();
  SetShown(jetPackParticles, false);
  SetShown(jetPack, false);
  bjetpack = false;
  bjetpackGunControls = false;
  if (tpInput) tpInput->ResetCameraState();
  auto* motor = Player ? Player->GetComponent<kit::CharacterMotor>() : nullptr;
  if (motor) {
    motor->SetGroundCheck(true);
    motor->SetGrounded(true);
  }
  engine::Animator* animator = PlayerAnimator();
  if (animator) {
    animator->SetBool(motor ? motor->groundedParameter : "OnGround", true);
    animator->SetFloat("FlyingStatus", 2);
  }
  if (jetPackOff) jetPackOff->gameObject().SetActive(false);
  if (Player) {
    if (auto* flight = Player->GetComponent<kit::DroneFlight>()) flight->SetEnabled(false);
    // Drag damps a body's motion, so it is cleared to leave walking and falling unslowed after the
    // flight.
    if (auto* body = Player->GetComponent<engine::Rigidbody>()) body->SetDrag(0);
  }
  SetShown(JetPackControl, false);
  if (animator) animator->SetBool("Flying", false);
  const auto* slots = Player ? Player->GetComponent<kit::EquipSlots>() : nullptr;
  const bool armed = slots && slots->currentWeapon() != nullptr;
  // Entry 0 is shown only with a weapon in hand: with four controls an unarmed player gets 1, 2
  // and 3, and entry 0 stays as it was. An empty list shows nothing.
  for (size_t i = armed ? 0 : 1; i < PlayerControl.size(); ++i) SetShown(PlayerControl[i], true);
}

}  // namespace game
