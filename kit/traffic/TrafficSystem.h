#pragma once
// The one object gameplay asks for the traffic it lives in: the spawner that keeps cars and
// people around the player, the on-foot camera and the vehicle follow camera. The game finds it
// once (Instance) and keeps what it needs. Each camera gets its fixed depth as it is set, so the
// views keep one drawing order whichever is switched on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kit {

class TrafficSpawner;

// Drawing order of the view cameras, lowest first. Only one is normally on; when two are (the
// helicopter's camera fading in over the street view) the later mode draws on top.
namespace view_depth {
inline constexpr float kOnFoot = 0;
inline constexpr float kVehicleFollow = 1;
inline constexpr float kHelicopter = 2;
}  // namespace view_depth

class TrafficSystem : public engine::Behaviour {
 public:
  // The scene's traffic system: the first one made, or the first found when none claimed it.
  static TrafficSystem* Instance();

  // The spawner on this object unless one was given.
  TrafficSpawner* spawner() const;
  void SetSpawner(TrafficSpawner* spawner);

  // The objects carrying the cameras (and their follow behaviours); their Camera takes its depth.
  engine::GameObject* playerCamera() const { return playerCamera_.get(); }
  engine::GameObject* vehicleCamera() const { return vehicleCamera_.get(); }
  void SetPlayerCamera(engine::GameObject* camera);
  void SetVehicleCamera(engine::GameObject* camera);
  // For game code holding the typed component it wants: the behaviour of that type on the camera.
  template <typename T>
  T* playerCameraAs() const {
    return playerCamera_ ? playerCamera_->GetComponent<T>() : nullptr;
  }
  template <typename T>
  T* vehicleCameraAs() const {
    return vehicleCamera_ ? vehicleCamera_->GetComponent<T>() : nullptr;
  }

  void Awake() override;

 private:
  engine::Ref<TrafficSpawner> spawner_;
  engine::Ref<engine::GameObject> playerCamera_;
  engine::Ref<engine::GameObject> vehicleCamera_;
};

// Sets the depth of the Camera on `go`, if it has one.
void SetViewDepth(engine::GameObject* go, float depth);

}  // namespace kit
