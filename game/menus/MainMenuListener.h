#pragma once
// The hub panel of the menu scene: play, the store, daily reward, settings, the selection panel,
// a video for cash, rating, more games, privacy and the exit confirmation.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
}

namespace game {

class MainMenuListener : public engine::Behaviour {
 public:
  // The most recently created main menu; empty once it is gone.
  static MainMenuListener* Instance();

  engine::Ref<engine::GameObject> adRewardPanel;
  engine::Ref<engine::GameObject> dialoguePanel;
  std::vector<engine::Template> panelsTemplate;

  void Awake() override;
  void Start() override;

  void Play();
  void Store();
  void Exit();
  void RateUs();
  void MoreGames();
  void Settings();
  void PrivacyPolicy();
  void DailyRewardMenu();
  void PlayerSelection();
  void WatchVideoBtn();
  void AdnotReadyDialoge();
  void Reward500Gold();
  void ShowDialogue(const std::string& msg);

  // Opens one of the last created main menu's candidate panels at random. Other panels call it
  // after they have replaced that main menu, so it needs no live panel: the list is kept aside.
  static void RandomPanels();

 private:
  engine::Coroutine PlaySequence();
};

}  // namespace game
