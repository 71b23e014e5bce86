/*
 * Switches the button off on a click and schedules a named call to switch it on again; that
 * pending call also serves as the lock.
 */
#include "game/menus/ButtonClicks.h"

#include "engine/ui/Button.h"

namespace game {

void ButtonClicks::Awake() {
  button_ = GetComponent<engine::Button>();
  // Invoke and IsInvoking go by this name, so all three strings must match.
  RegisterInvokable("ReEnableButton", [this] { ReEnableButton(); });
}

void ButtonClicks::Start() {
  if (engine::Button* b = button_.get()) {
    b->onClick.AddListener([self = engine::Ref<ButtonClicks>(this)] {
      if (ButtonClicks* c = self.get()) c->ClickButton();
    });
  }
}

void ButtonClicks::ClickButton() {
  if (IsInvoking("ReEnableButton")) return;
  if (engine::Button* b = button_.get()) b->interactable = false;
  Invoke("ReEnableButton", timeToWait);
}

void ButtonClicks::ReEnableButton() {
  if (engine::Button* b = button_.get()) b->interactable = true;
}

}  // namespace game
