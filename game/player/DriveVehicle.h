#pragma once
// Sits on the player: notices a car's driver door or a bike's side (their "HandleTrigger"
// volumes), then walks the player through the animated way in (to the door, open, climb in, close,
// sit and drive) and out again, calmly at low speed or jumping out of a fast one. While seated the
// character's own movement, body and weapons stand down and the vehicle follow camera takes over.
// It also runs the car radio and keeps the phone's call button off while the player touches the
// walls of a building.
//
// One step of the running sequence per frame; each step waits for the normalized time of the
// player's animation state to pass its mark, so how long getting in takes is the clips' business.

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/player/CharacterComponents.h"
#include "game/player/Game_Manager.h"
#include "game/player/VehicleEntryStatus.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace kit {
class BikeController;
class BikeComponents;
class CarComponents;
class CarController;
class VehicleComponents;
class VehicleRecord;
}  // namespace kit

namespace game {

class DriveVehicle : public engine::Behaviour {
 public:
  static DriveVehicle* Instance();

  engine::Ref<engine::Button> CallButton;
  CharacterComponents characterComponents;
  PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
  PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
  bool gettingOnCar = false;
  bool gettingOnBike = false;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<kit::CarComponents> carComponents;
  engine::Ref<kit::BikeComponents> bikeComponents;
  engine::Ref<kit::VehicleRecord> m_AIVehicle;
  engine::Ref<kit::CarController> m_VehicleControl;
  engine::Ref<kit::BikeController> m_BikeControl;
  engine::Ref<engine::Transform> handleTrigger, door, sitPoint;
  int song = 1;

  void ComponentsStatus(bool active);
  void GetinCar();
  void GetinBike();
  void Radio();
  engine::Coroutine PlayerCameraWait();

  // What the player rides, for Game_Manager's get-out button: the speed is the traffic record's.
  Riding Ridden() const;
  // Puts the player straight into the seat of `vehicle` (a car or bike root), as a scene that
  // starts behind the wheel has it: no walk to the door, the sequence waits in its sitting step.
  void SeatAtOnce(engine::GameObject& vehicle);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // Entering a door's trigger counts as the first step spent in it.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  // Normalized time of the player's current state on the base layer (0 without an animator).
  float StateTime() const;
  void SetAnimFloat(const char* name, float value);
  void SetAnimBool(const char* name, bool value);
  void PlayState(const char* state);
  // Restarts the state time on the clip of `step` (on the seat's own loop, "Drive Car" or
  // "Drive Bike", for a rig without that clip).
  void PlayCarStep(PlayerCarStatus step);
  void PlayBikeStep(PlayerBikeStatus step);
  void PlayStep(std::string_view state, std::string_view seat);
  // The seat's animator state and parameters, from the start of the sitting clip.
  void ShowSeated();
  bool ExitRequested() const;
  bool EntryRequested() const;
  // Attaches the player to the seat, keeping where they stand in the world.
  void AttachToSeat();
  void DetachFromSeat();
  void KeepOnlyYaw();
  // Disables the on-foot camera and points the follow camera at the vehicle, framed its way.
  void DriveCamera(const kit::VehicleComponents& record);
  void OnFootCamera(bool on);
  void VehicleCameraOff();
  // The traffic record says Player and the controller drives from the player's input, or the
  // record says EmptyOn and the controller is parked.
  void TakeWheel(bool take);
  void PlayDoorSound(bool open);
  void TurnDoor(float yawDegrees, float rate);
  // Moves and turns the player towards `target`; true once both are there.
  bool StepTowards(const engine::Transform& target, float speed, float rate);
  void TakeCar(engine::GameObject& root);
  void TakeBike(engine::GameObject& root);
  void ShowGetIn(bool shown);
  void StartRadio();

  engine::Ref<engine::GameObject> seatedOn_;  // the vehicle root the player is attached to
};

}  // namespace game
