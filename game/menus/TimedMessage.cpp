/*
 * Coroutines that switch an object on, wait and switch it off, looking it up again after the wait
 * because it may be gone by then.
 */
#include "game/menus/TimedMessage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void SetMessageText(engine::GameObject& box, const std::string& message) {
  if (auto* text = box.GetComponentInChildren<engine::Text>(true)) text->text = message;
}

// Box and message are taken by value, since references could dangle once the coroutine suspends.
engine::Coroutine ShowDialogueFor(engine::Ref<engine::GameObject> box, std::string message, float seconds,
                                  MessageClock clock) {
  if (engine::GameObject* b = box.get()) {
    b->SetActive(true);
    SetMessageText(*b, message);
  }
  // A game-time wait cannot finish while the time scale is 0; a real-time one can.
  if (clock == MessageClock::Real) {
    co_await engine::WaitForSecondsRealtime{seconds};
  } else {
    co_await engine::WaitForSeconds{seconds};
  }
  if (engine::GameObject* b = box.get()) b->SetActive(false);
}

engine::Coroutine RewardFlash(engine::Ref<engine::GameObject> flash) {
  if (engine::GameObject* f = flash.get()) f->SetActive(true);
  co_await engine::WaitForSecondsRealtime{kRewardFlashSeconds};
  if (engine::GameObject* f = flash.get()) f->SetActive(false);
}

}  // namespace game
