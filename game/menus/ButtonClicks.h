#pragma once
// A debouncer for any button: after a click the button stays off for `timeToWait` seconds of game
// time (longer while the game runs slow, forever while it is stopped), so a double tap fires once.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class ButtonClicks : public engine::Behaviour {
 public:
  float timeToWait = 0.35f;

  void Awake() override;
  void Start() override;

  void ClickButton();
  void ReEnableButton();

 private:
  engine::Ref<engine::Button> button_;
};

}  // namespace game
