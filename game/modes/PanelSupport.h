#pragma once
// What the mode, environment and level panels share: one message box sequence at a time, the
// lock look of a button, the watch-ad pattern and the wallet's coin reward.

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

inline constexpr float kPanelMessageSeconds = 2.0f;

// A panel's message box: a new message replaces the one showing, so an earlier message's end
// never hides a later one early.
class PanelMessage {
 public:
  void Show(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& box, std::string message);

 private:
  engine::CoroutineHandle running_{};
};

// Locked: the button takes no clicks and the children at `lockChildren` (its lock visuals) show.
void ApplyButtonLock(engine::Button* button, bool unlocked, std::initializer_list<int> lockChildren);

// A watch-ad button: asks the ads facade for a rewarded video whose `reward` it runs once the
// video was watched to the end (the reward must cope with its panel being gone by then); with no
// video loaded `notReady` runs first, and the facade still gets the request so it can load one.
void WatchRewarded(std::function<void()> reward, const std::function<void()>& notReady);

// 500 coins into "TotalGold", shown at once.
void PayFiveHundredGold();

}  // namespace game
