/*
 * Finds the vehicle whose handle volume the player stands in, binds its parts to this component,
 * and holds the helpers that the two entry and exit sequences are built from. A trigger step with
 * a request calls TakeCar or TakeBike, which fill the shared references and raise one getting-on
 * flag; from then on Update advances the matching sequence once per frame. The references stay set
 * after a ride, so the flags, not the pointers, say what is being ridden. Helpers that choose
 * between car and bike must therefore run while the flag is still up.
 */
#include "game/player/DriveVehicle.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/player/MoveTurn.h"
#include "game/state/AudioManager.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/HeadTracking.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterInput.h"
#include "kit/character/ShooterManager.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/BikeComponents.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleFollowCamera.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<DriveVehicle>;
constexpr const char* kHandleTag = "HandleTrigger";
constexpr const char* kEnvironmentTag = "Environment";
constexpr float kRadioVolume = 0.5f;

// An empty reference is skipped, so a character without some of the parts still switches the rest.
template <typename T>
void Switch(const engine::Ref<T>& part, bool on) {
  if (part) part->SetEnabled(on);
}

game::AudioManager* Audio() { return game::AudioManager::Instance(); }

void PlaySong(const char* name) {
  if (AudioManager* audio = Audio()) {
    audio->Play(name);
    audio->SetBgMusicVolume(name, kRadioVolume);
  }
}

void StopSong(const char* name) {
  if (AudioManager* audio = Audio()) audio->Stop(name);
}
}  // namespace

DriveVehicle* DriveVehicle::Instance() { return Slot::Get(); }

void DriveVehicle::Awake() { Slot::ClaimLast(this); }

void DriveVehicle::OnDestroy() {
  // Clears the slot only while it still holds this object; otherwise destroying an older player
  // would drop a newer one that has claimed it.
  if (Slot::Get() == this) Slot::Clear();
}

void DriveVehicle::Start() {
  if (!m_Animator) m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!m_Animator) engine::Log::Warning("DriveVehicle: the player has no animator; getting in waits forever");
  // Seated while the scene was being built: the animator started afresh when it woke after that.
  if ((gettingOnCar && playerCarStatus == PlayerCarStatus::Sit) ||
      (gettingOnBike && playerBikeStatus == PlayerBikeStatus::Sit))
    ShowSeated();
}

// Pass false to hand the body over to the vehicle, true to give it back. The walk to the handle
// calls this every frame, so repeating a call with the same value has to stay harmless.
void DriveVehicle::ComponentsStatus(bool active) {
  const CharacterComponents& c = characterComponents;
  Switch(c.userInput, active);
  Switch(c.movement, active);
  Switch(c.navMeshObstacle, active);
  Switch(c.collider, active);
  Switch(c.characterController, active);
  Switch(c.meleeInput, active);
  Switch(c.meleeManager, active);
  Switch(c.shooterManager, active);
  Switch(c.ammoManager, active);
  Switch(c.headTracking, active);
  if (c.rigidbody) {
    // Kinematic is the inverse of active: seated, the body follows its parent instead of forces.
    // The velocity is reset only after the body is dynamic again.
    c.rigidbody->SetKinematic(!active);
    // Standing up again starts from rest, not with whatever the car was doing.
    if (active) c.rigidbody->SetVelocity(glm::vec3(0));
  }
}

// --- Detection. ---

void DriveVehicle::OnTriggerEnter(engine::Collider& other) { OnTriggerStay(other); }

void DriveVehicle::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kHandleTag)) return;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  if (gm->bjetpack) {
    ShowGetIn(false);  // flying, no vehicle can be entered: the button a landing showed goes
    return;
  }
  // A sequence under way keeps its vehicle; the player's collider is off by then anyway.
  if (gettingOnCar || gettingOnBike) return;
  ShowGetIn(true);
  if (!EntryRequested()) return;
  // The records sit on the topmost object above the handle volume. A root with neither record
  // starts nothing, and the button stays up.
  engine::GameObject& root = other.transform().root()->gameObject();
  if (root.GetComponent<kit::CarComponents>()) TakeCar(root);
  // Checked after the car: a root carrying both records is ridden as a bike.
  if (root.GetComponent<kit::BikeComponents>()) TakeBike(root);
}

// If the player still stands in another handle volume, its next stay step shows the button again.
void DriveVehicle::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(kHandleTag)) ShowGetIn(false);
}

// The caller must have checked that the root has CarComponents, which is used here without a test.
// The traffic record and the controller may be missing; their users test for that. The car status
// is not reset, because both ways out of a car leave it at Idle.
void DriveVehicle::TakeCar(engine::GameObject& root) {
  carComponents = root.GetComponent<kit::CarComponents>();
  m_AIVehicle = root.GetComponent<kit::VehicleRecord>();
  m_VehicleControl = root.GetComponent<kit::CarController>();
  door = carComponents->door;
  // Set before DriveCamera below, which aims the follow camera at the root of this handle.
  handleTrigger = carComponents->handleTrigger;
  sitPoint = carComponents->sitPoint;
  gettingOnCar = true;
  gettingOnBike = false;
  ShowGetIn(false);
  // The get-in button took the on-foot camera away: watch the climb in from the car's own view.
  DriveCamera(*carComponents);
}

// Clearing the car flag is what lets a bike record win when TakeCar has just run on the same root.
// The door and car controller of an earlier ride stay bound, which is harmless as the bike steps
// use neither.
void DriveVehicle::TakeBike(engine::GameObject& root) {
  bikeComponents = root.GetComponent<kit::BikeComponents>();
  m_AIVehicle = root.GetComponent<kit::VehicleRecord>();
  m_BikeControl = root.GetComponent<kit::BikeController>();
  handleTrigger = bikeComponents->handleTrigger;
  sitPoint = bikeComponents->sitPoint;
  gettingOnCar = false;
  gettingOnBike = true;
  ShowGetIn(false);
  DriveCamera(*bikeComponents);
}

void DriveVehicle::ShowGetIn(bool shown) {
  Game_Manager* gm = Game_Manager::Instance();
  if (gm && gm->getInVehicle) gm->getInVehicle->SetActive(shown);
}

// In simple mode one key asks for both ways; otherwise one shared flag does, true for in and false
// for out. Without a manager neither is requested.
bool DriveVehicle::EntryRequested() const {
  const Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return false;
  if (gm->controlMode == ControlMode::simple) return engine::Input::GetKey(engine::Key::F);
  return Game_Manager::driving;
}

// The seat steps ask this only after the sitting clip passes its mark, which keeps the press that
// got the player in from taking them straight out again.
bool DriveVehicle::ExitRequested() const {
  const Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return false;
  if (gm->controlMode == ControlMode::simple) return engine::Input::GetKey(engine::Key::F);
  return !Game_Manager::driving;
}

void DriveVehicle::SeatAtOnce(engine::GameObject& vehicle) {
  if (vehicle.GetComponent<kit::CarComponents>()) TakeCar(vehicle);
  if (vehicle.GetComponent<kit::BikeComponents>()) TakeBike(vehicle);
  if (!gettingOnCar && !gettingOnBike) {
    engine::Log::Warning("DriveVehicle: {} has no seat to put the player in", vehicle.name());
    return;
  }
  // Switched off before the move, so that the collider and the physics body do not react to being
  // placed inside the vehicle.
  ComponentsStatus(false);
  // The pose has to come before the attachment, which keeps the world position: in the other order
  // the player would hang on the seat from wherever they stood.
  gameObject().transform().SetPositionAndRotation(sitPoint->position(), sitPoint->rotation());
  AttachToSeat();
  // Start may not have run yet, and ShowSeated needs the animator now.
  if (!m_Animator) m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (gettingOnCar) {
    if (carComponents) carComponents->driving = false;
    playerCarStatus = PlayerCarStatus::Sit;
    StartRadio();
  } else {
    if (bikeComponents) bikeComponents->driving = false;
    playerBikeStatus = PlayerBikeStatus::Sit;
  }
  ShowSeated();
  TakeWheel(true);
}

// Call it only with a getting-on flag up, since anything that is not a car is shown as a bike. The
// clip restarts at 0, and the mark that allows getting out counts from there.
void DriveVehicle::ShowSeated() {
  if (gettingOnCar) {
    SetAnimFloat("CarStatus", static_cast<float>(PlayerCarStatus::Sit));
    SetAnimBool("DriveCar", true);
    PlayState("Drive Car");
  } else {
    SetAnimFloat("BikeStatus", static_cast<float>(PlayerBikeStatus::Sit));
    SetAnimBool("DriveBike", true);
    PlayState("Drive Bike");
  }
}

void DriveVehicle::Update() {
  if (gettingOnCar)
    GetinCar();
  else if (gettingOnBike)
    GetinBike();
}

// The traffic record's speed wins; the controller is asked only when there is no record. The
// record outlives the ride, so on foot the speed may be the last vehicle's: check car or bike
// first. The seat steps compare it with 10, so 8 means climbing out and 12 means jumping.
Riding DriveVehicle::Ridden() const {
  Riding r;
  r.car = gettingOnCar;
  r.bike = gettingOnBike;
  if (m_AIVehicle) {
    r.speed = m_AIVehicle->speed;
  } else if (gettingOnBike && m_BikeControl) {
    r.speed = m_BikeControl->speed();
  } else if (gettingOnCar && m_VehicleControl) {
    r.speed = m_VehicleControl->speed();
  }
  return r;
}

// --- Radio and call button. ---

void DriveVehicle::StartRadio() { PlaySong("CarDefaultSong"); }

void DriveVehicle::Radio() {
  static constexpr std::array<const char*, 5> kSongs = {"CarDefaultSong", "CarSong2", "CarSong3", "CarSong4",
                                                        "CarSong5"};
  // song is the index to play next. It starts at 1 because StartRadio already plays index 0. A
  // press at 1 plays CarSong2, stops CarDefaultSong and leaves 2; a press at 4 plays CarSong5 and
  // leaves 5.
  if (song >= 0 && song < static_cast<int>(kSongs.size())) {
    PlaySong(kSongs[static_cast<size_t>(song)]);
    if (song > 0) StopSong(kSongs[static_cast<size_t>(song - 1)]);
    ++song;
  } else {
    // At 5 the list is used up: this press only silences the radio, and the next one plays
    // CarDefaultSong, with no earlier song to stop. Six presses make a full round.
    StopSong("CarSong5");
    song = 0;
  }
}

void DriveVehicle::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider && collision.gameObject().CompareTag(kEnvironmentTag)) Switch(CallButton, false);
}

void DriveVehicle::OnCollisionExit(const engine::Collision& /*collision*/) { Switch(CallButton, true); }

// --- Animation. ---

float DriveVehicle::StateTime() const {
  // Time 0 passes no mark, so without an animator a step that waits on its clip never ends.
  if (!m_Animator) return 0.0f;
  // A restart not yet shown (no animation pass runs while paused) already counts as time 0.
  if (m_Animator->HasPendingRequest(0)) return 0.0f;
  // 1 is one full pass of the clip, so a mark of 1.2 lies a fifth of its length past the end.
  // Without the pending check, a step just begun could read the old clip's 1.2 and finish at once.
  return m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

void DriveVehicle::SetAnimFloat(const char* name, float value) {
  if (m_Animator) m_Animator->SetFloat(name, value);
}

void DriveVehicle::SetAnimBool(const char* name, bool value) {
  if (m_Animator) m_Animator->SetBool(name, value);
}

void DriveVehicle::PlayState(const char* state) {
  if (m_Animator) m_Animator->Play(state, 0, 0.0f);
}

void DriveVehicle::PlayCarStep(PlayerCarStatus step) {
  PlayStep(CarStepState(step), CarStepState(PlayerCarStatus::Sit));
}

void DriveVehicle::PlayBikeStep(PlayerBikeStatus step) {
  PlayStep(BikeStepState(step), BikeStepState(PlayerBikeStatus::Sit));
}

// On the fallback the marks measure passes of the seat's loop, as each step restarts it at 0.
void DriveVehicle::PlayStep(std::string_view state, std::string_view seat) {
  if (!m_Animator) return;
  // A rig with the seat's loop alone plays every step on it, as one clip.
  m_Animator->Play(m_Animator->HasState(0, state) ? state : seat, 0, 0.0f);
}

// --- Seat, cameras, traffic record. ---

void DriveVehicle::AttachToSeat() {
  // The walk to the door calls this every frame. Being a child of the seat already, the player is
  // carried along if the vehicle rolls during the walk.
  if (!sitPoint) return;
  seatedOn_ = &sitPoint->root()->gameObject();
  gameObject().transform().SetParent(sitPoint.get(), true);
}

void DriveVehicle::DetachFromSeat() {
  gameObject().transform().SetParent(nullptr, true);
  seatedOn_ = {};
}

// Calm exits call this after detaching, to drop the tilt taken over from the seat: leaving a car
// parked on a slope, the player stands upright and keeps their heading.
void DriveVehicle::KeepOnlyYaw() {
  engine::Transform& t = gameObject().transform();
  t.SetRotation(YawOnly(t.rotation()));
}

void DriveVehicle::OnFootCamera(bool on) {
  kit::TrafficSystem* traffic = kit::TrafficSystem::Instance();
  if (!traffic) return;
  if (engine::GameObject* camera = traffic->playerCamera()) camera->SetActive(on);
}

void DriveVehicle::VehicleCameraOff() {
  kit::TrafficSystem* traffic = kit::TrafficSystem::Instance();
  if (!traffic) return;
  if (engine::GameObject* camera = traffic->vehicleCamera()) camera->SetActive(false);
}

// The seat steps repeat this every frame, so the view holds for the whole ride. Framing and target
// are set before the camera is switched on, so it does not start with the last vehicle's.
void DriveVehicle::DriveCamera(const kit::VehicleComponents& record) {
  OnFootCamera(false);
  kit::TrafficSystem* traffic = kit::TrafficSystem::Instance();
  if (!traffic) return;
  if (auto* follow = traffic->vehicleCameraAs<kit::VehicleFollowCamera>()) {
    follow->ApplySetting(record.camera);
    if (handleTrigger) follow->target = handleTrigger->root();
  }
  if (engine::GameObject* camera = traffic->vehicleCamera()) camera->SetActive(true);
}

void DriveVehicle::LateUpdate() {
  // The get-out button switches the follow camera's view off a second after its press, when the
  // player should stand outside. A press the seat has not acted on by then (before the sitting
  // clip's mark, or inside the get-in's debounce) leaves them seated, and seated or still climbing
  // out they keep the view: after the timed sequences, before the frame is drawn.
  const bool inside = (gettingOnCar && (playerCarStatus == PlayerCarStatus::Sit ||
                                        playerCarStatus == PlayerCarStatus::OutCar)) ||
                      (gettingOnBike && playerBikeStatus == PlayerBikeStatus::Sit);
  // A bike's climb-off is left out because that step turns the vehicle camera off itself, while a
  // car keeps the view until the door is being closed.
  if (!inside) return;
  kit::TrafficSystem* traffic = kit::TrafficSystem::Instance();
  engine::GameObject* camera = traffic ? traffic->vehicleCamera() : nullptr;
  // This enables the camera component; VehicleCameraOff and DriveCamera switch the whole object, a
  // separate setting.
  if (auto* view = camera ? camera->GetComponent<engine::Camera>() : nullptr) view->SetEnabled(true);
}

// Runs once per jump: the falling step that starts it moves on to Idle in the same frame.
engine::Coroutine DriveVehicle::PlayerCameraWait() {
  co_await engine::WaitForSeconds{0.7f};
  OnFootCamera(true);
}

void DriveVehicle::TakeWheel(bool take) {
  if (m_AIVehicle) m_AIVehicle->status = take ? kit::VehicleStatus::Player : kit::VehicleStatus::EmptyOn;
  // Chosen by flag, since the other controller may be left from an earlier ride. The casts give
  // both branches one type and keep a null pointer null.
  kit::WheeledVehicle* vehicle = gettingOnBike ? static_cast<kit::WheeledVehicle*>(m_BikeControl.get())
                                               : static_cast<kit::WheeledVehicle*>(m_VehicleControl.get());
  if (vehicle) vehicle->SetDriveMode(take ? kit::DriveMode::Player : kit::DriveMode::Parked);
}

// Reads the car's controller whatever is being ridden, so only car steps may call it.
void DriveVehicle::PlayDoorSound(bool open) {
  if (!m_VehicleControl) return;
  const engine::Ref<engine::AudioSource>& sound =
      open ? m_VehicleControl->openDoorSound : m_VehicleControl->closeDoorSound;
  if (sound) sound->Play();
}

// Turns one frame's share, so a step has to keep calling it. At 300 degrees per second and 60
// frames per second that is 5 degrees a call, and a 45 degree swing takes 9 calls.
void DriveVehicle::TurnDoor(float yawDegrees, float rate) {
  if (!door) return;
  const glm::quat to = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  door->SetLocalRotation(TurnTowards(door->localRotation(), to, rate * engine::Time::deltaTime()));
}

// The target is read anew on each call, so a moving vehicle is followed. Moving and turning run
// side by side and the slower one decides: 1.5 m at 3 m/s takes 0.5 s, a 90 degree turn at 250
// degrees per second 0.36 s, so it returns true after about 0.5 s.
bool DriveVehicle::StepTowards(const engine::Transform& target, float speed, float rate) {
  engine::Transform& t = gameObject().transform();
  const float dt = engine::Time::deltaTime();
  const glm::vec3 place = MoveTowards(t.position(), target.position(), dt * speed);
  const glm::quat facing = TurnTowards(t.rotation(), target.rotation(), dt * rate);
  t.SetPositionAndRotation(place, facing);
  // Arrival is judged on the step itself: read back through the seat's parents, a car far from
  // the city's centre is a float rounding (above 1e-5 m) away from where it was put, every frame.
  return SamePlace(place, target.position()) && SameFacing(facing, target.rotation());
}

}  // namespace game
