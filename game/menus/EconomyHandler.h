#pragma once
// The menu scene's one persistent object: the currency bar with the wallet and a settings button,
// the loading overlay and a message box that panels share. The balances on the bar are refreshed
// every frame, so a change made anywhere shows on the next frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class EconomyHandler : public engine::Behaviour {
 public:
  // Set on its first frame.
  static EconomyHandler* Instance();

  engine::Ref<engine::GameObject> currencyMain;
  engine::Ref<engine::Text> totalGold;
  engine::Ref<engine::Text> totalCash;
  engine::Ref<engine::GameObject> dialoguePanel;
  engine::Ref<engine::GameObject> loading;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateCashStatus();
  void Reward500Gold();
  void WatchVideoBtn();
  // Opens settings on top of whatever panel is current.
  void Settings();
  void ShowDialogue(const std::string& msg);
};

}  // namespace game
