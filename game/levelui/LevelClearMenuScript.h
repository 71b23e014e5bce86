#pragma once
// The level-complete panel: advances the mode's progress on a first clear, pays the time bonus and
// the level's points as it opens, offers a tripled reward and a free try car for a rewarded video,
// and leads on to the next level, a replay or the menu.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the game's own, kept as written.
class LevelClearMenuScript : public engine::Behaviour {
 public:
  static LevelClearMenuScript* Instance();

  engine::Ref<engine::Text> timeBonus, stuntsBonus, totalGold;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> doubleRewardButton;
  engine::Ref<engine::GameObject> _DialoguePanel;
  engine::Ref<engine::GameObject> _TryCarDialoguePanel;
  engine::Ref<engine::Image> _TryCarimage;
  engine::Ref<engine::GameObject> _TryCarBtn;
  engine::Ref<engine::Image> tryCarImageHolder;
  std::vector<std::shared_ptr<engine::Texture2D>> CarImages;  // index = car number
  // How many cars the catalogue holds, from the car table itself: the vehicle panel may never
  // have been opened in this run.
  int carCatalogueSize = 0;
  std::vector<int> carIndexList;
  int carIndex = 0;
  int bonusScoreTime = 0;
  int totalGoldTemp = 0;

  void Next();
  void Restart();
  void Menu();
  void TripleReward();
  void TryCarReward();
  void AdnotReadyDialoge();
  void WatchVideoBtn() {}
  void WatchVideoTryCarBtn() {}
  // The two video buttons: a rewarded ad whose reward is the operation, or the not-loaded notice.
  void AskTripleReward();
  void AskTryCarReward();

  void Start() override;

 private:
  void ChooseTryCar();
  void AdvanceProgress();
  void PayReward();
  void ShowRewardMessage(std::string message);
  // Each message box shows its text for three real seconds; the one that ends last stops the rest.
  void StopOthers(std::vector<engine::CoroutineHandle>& list, size_t self);
  engine::Coroutine RewardMessage(std::string message, size_t slot);
  engine::Coroutine TryCarMessage(std::string message, size_t slot);
  engine::Coroutine NextLevel();
  engine::Coroutine Reload();
  engine::Coroutine ToMenu();

  std::vector<engine::CoroutineHandle> rewardMessages_;
  std::vector<engine::CoroutineHandle> tryCarMessages_;
  bool leaving_ = false;
};
// NOLINTEND(bugprone-reserved-identifier)

}  // namespace game
