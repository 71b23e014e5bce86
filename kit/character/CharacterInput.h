#pragma once
// Turns the player's input into CharacterMotor wishes each frame: the "Horizontal" and "Vertical"
// axes, and the jump and sprint controls of the control table, or an injected touch source (one
// jump per request).
// Directions are taken relative to the view camera when one is set, else to the world axes.
// It also owns the follow camera's current framing (see CameraStates).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "kit/character/CameraStates.h"
#include "kit/character/TouchInputSource.h"

namespace kit {

class CharacterMotor;

class CharacterInput : public engine::Behaviour {
 public:
  // With a source the character listens to it only; without one to keys and axes.
  void SetTouchSource(std::shared_ptr<TouchInputSource> source) { touch_ = std::move(source); }
  bool usesTouch() const { return touch_ != nullptr; }
  void SetViewCamera(engine::Transform* camera) { camera_ = camera; }

  CameraStates& cameraStates() { return states_; }
  const std::string& cameraState() const { return state_; }
  // False (and a warning, nothing changed) for a state that is not defined.
  bool SetCameraState(std::string_view name);
  void ResetCameraState() { SetCameraState(CameraStates::kDefault); }
  const CameraState& currentCameraState() const;
  engine::Signal<const std::string&> onCameraStateChanged{"onCameraStateChanged"};

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<CharacterMotor> motor_;
  engine::Ref<engine::Transform> camera_;
  std::shared_ptr<TouchInputSource> touch_;
  CameraStates states_;
  std::string state_{CameraStates::kDefault};
};

}  // namespace kit
