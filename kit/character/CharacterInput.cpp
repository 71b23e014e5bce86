/*
 * Each Update reads one input source, turns its two axes into a world direction using the camera's
 * flattened axes, and passes that to the motor. The motor is looked up once in Awake, and without
 * it no input is read. Camera framing is separate: state_ holds a name into states_, and changes
 * are announced by signal.
 */
#include "kit/character/CharacterInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/ControlBindings.h"
#include "kit/character/CharacterMotor.h"

namespace kit {

void CharacterInput::Awake() { motor_ = GetComponent<CharacterMotor>(); }

bool CharacterInput::SetCameraState(std::string_view name) {
  if (!states_.Find(name)) {
    engine::Log::Warning("CharacterInput: no camera state named {}", name);
    return false;
  }
  // Asking for the current state again succeeds without invoking the signal.
  if (state_ == name) return true;
  state_ = std::string(name);
  onCameraStateChanged.Invoke(state_);
  return true;
}

const CameraState& CharacterInput::currentCameraState() const {
  // The current name always refers to a defined state: SetCameraState refuses others.
  return *states_.Find(state_);
}

void CharacterInput::Update() {
  CharacterMotor* motor = motor_.get();
  if (!motor) return;
  glm::vec2 axis(0.0f);
  bool sprint = false;
  bool jump = false;
  if (touch_) {
    axis = touch_->moveAxis();
    sprint = touch_->sprint();
    jump = touch_->ConsumeJump();
  } else {
    using engine::Action;
    using engine::ControlBindings;
    axis = glm::vec2(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    sprint = ControlBindings::Held(Action::Sprint);
    jump = ControlBindings::Pressed(Action::Jump);
  }

  glm::vec3 forward(0, 0, 1), right(1, 0, 0);
  if (engine::Transform* cam = camera_.get()) {
    const glm::vec3 f = cam->forward(), r = cam->right();
    // A camera looking straight down has almost no flat forward, so the world axis stays instead
    // of dividing by nearly zero.
    if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f) forward = glm::normalize(glm::vec3(f.x, 0, f.z));
    if (glm::length(glm::vec2(r.x, r.z)) > 1e-3f) right = glm::normalize(glm::vec3(r.x, 0, r.z));
  }
  // Both axes at 1 give a length of about 1.41, which Move cuts back to 1.
  motor->Move(right * axis.x + forward * axis.y, sprint);
  if (jump) motor->Jump();
}

void CharacterInput::OnDisable() {
  // A character whose controls are taken away (driving, cut scenes) stops instead of running on.
  if (CharacterMotor* motor = motor_.get()) motor->Move(glm::vec3(0.0f));
}

}  // namespace kit
