/*
 * Drives the level-complete panel. Start picks a car to offer, then moves the mode's progress on
 * and pays the gold in Prefs, so the result is stored before a button is pressed. The two Ask
 * methods grant their extra reward from a rewarded ad's callback, or show a message when no ad is
 * ready. Next, Restart and Menu share leaving_, so the first one pressed wins and starts a
 * coroutine that loads a scene after a short wait.
 */
#include "game/levelui/LevelClearMenuScript.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/levelui/LevelReward.h"
#include "game/levelui/PanelSounds.h"
#include "game/menus/TimedMessage.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"
#include "game/state/MusicHandler.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<LevelClearMenuScript>;
using engine::Prefs;

constexpr float kMessageSeconds = 3.0f;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// Returns null for a car number outside the list, so callers leave the present sprite alone.
std::shared_ptr<engine::Texture2D> Picture(const std::vector<std::shared_ptr<engine::Texture2D>>& pictures,
                                           int car) {
  if (car < 0 || car >= static_cast<int>(pictures.size())) return nullptr;
  return pictures[static_cast<size_t>(car)];
}
}  // namespace

LevelClearMenuScript* LevelClearMenuScript::Instance() { return Slot::Get(); }

void LevelClearMenuScript::Start() {
  Slot::ClaimLast(this);
  engine::Log::Info("Level Clear" + std::to_string(Constants::selectedLevel));
  if (MusicHandler* music = MusicHandler::Instance(); music && music->aSource) music->aSource->Stop();
  PlayPanelSound("levelcomplete");
  ChooseTryCar();
  // Without a picture for the car the holder keeps what the panel put there.
  if (auto picture = Picture(CarImages, carIndex); picture && tryCarImageHolder)
    tryCarImageHolder->sprite = picture;
  AdvanceProgress();
  PayReward();
}

// Draws at random among the cars whose CarLock value is not 1; an unset key reads as 0 and counts
// as a candidate. With five cars holding 1, 0, 1, 0, 0 the list becomes 1, 3, 4. If every car
// holds 1, the draw is made over the whole catalogue.
void LevelClearMenuScript::ChooseTryCar() {
  carIndexList.clear();
  for (int i = 0; i < carCatalogueSize; ++i) {
    if (Prefs::GetInt(keys::CarLock(i), 0) != 1) carIndexList.push_back(i);
  }
  if (!carIndexList.empty())
    carIndex =
        carIndexList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(carIndexList.size())))];
  else
    carIndex = engine::Random::Range(0, carCatalogueSize);
}

// Both counters move together, and only when current is not behind unlocked: current 4 with
// unlocked 4 gives 5 and 5, while current 2 with unlocked 5 is left for NextLevel to move.
void LevelClearMenuScript::AdvanceProgress() {
  const int m = Constants::selectedMode;
  const int unlocked = Prefs::GetInt(keys::UnlockedLevelsC(m), 0);
  const int current = Prefs::GetInt(keys::CurrentLevelC(m), 0);
  if (current < unlocked) return;  // a replay of an older level moves nothing
  Prefs::SetInt(keys::UnlockedLevelsC(m), unlocked + 1);
  Prefs::SetInt(keys::CurrentLevelC(m), current + 1);
  const int highlight = Prefs::GetInt(keys::LastSelectedLevelC(m), 0);
  const int next = NextHighlight(m, highlight);
  if (next != highlight) Prefs::SetInt(keys::LastSelectedLevelC(m), next);
}

// Sets totalGoldTemp, which TripleReward builds on later. A time bonus of 100 and 55 checkpoint
// points add 155 to the stored gold.
void LevelClearMenuScript::PayReward() {
  bonusScoreTime = TimeBonus(Constants::levelTotalTime);
  SetText(stuntsBonus, std::to_string(Constants::checkpointScore));
  SetText(timeBonus, std::to_string(bonusScoreTime));
  totalGoldTemp = bonusScoreTime + Constants::checkpointScore;
  SetText(totalGold, std::to_string(totalGoldTemp));
  Prefs::SetInt(keys::TotalGold, Prefs::GetInt(keys::TotalGold, 0) + totalGoldTemp);
}

// One share was already paid by PayReward, so only two are added: after a payment of 155 this adds
// 310 and shows 465.
void LevelClearMenuScript::TripleReward() {
  Prefs::SetInt(keys::TotalGold, Prefs::GetInt(keys::TotalGold, 0) + 2 * totalGoldTemp);
  if (doubleRewardButton) doubleRewardButton->SetActive(false);
  SetText(totalGold, std::to_string(3 * totalGoldTemp));
  ShowRewardMessage("Congratulations you recieved " + std::to_string(3 * totalGoldTemp) + " Gold");
}

// Grants the car through Constants alone: LevelCarNumber returns tryCarNum ahead of the stored
// choice while isTryCar is set. No ownership is written to Prefs here.
void LevelClearMenuScript::TryCarReward() {
  Constants::tryCarNum = carIndex;
  Constants::isTryCar = true;
  if (_TryCarBtn) _TryCarBtn->SetActive(false);
  // The size before the push is the index the new handle will get, which lets the coroutine
  // recognise its own entry.
  const size_t slot = tryCarMessages_.size();
  tryCarMessages_.push_back(StartCoroutine(TryCarMessage("Congratulations you recieved new car", slot)));
}

void LevelClearMenuScript::AdnotReadyDialoge() { ShowRewardMessage(kAdNotLoadedMessage); }

void LevelClearMenuScript::AskTripleReward() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsRewardedReady()) {
    AdnotReadyDialoge();
    return;
  }
  // The panel may be gone when the ad reports back, so the callback tests its Ref before paying.
  engine::Ref<LevelClearMenuScript> self(this);
  ads->ShowRewardedAds([self] {
    if (self) self->TripleReward();
  });
}

void LevelClearMenuScript::AskTryCarReward() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsRewardedReady()) {
    AdnotReadyDialoge();
    return;
  }
  engine::Ref<LevelClearMenuScript> self(this);
  ads->ShowRewardedAds([self] {
    if (self) self->TryCarReward();
  });
}

void LevelClearMenuScript::ShowRewardMessage(std::string message) {
  const size_t slot = rewardMessages_.size();
  rewardMessages_.push_back(StartCoroutine(RewardMessage(std::move(message), slot)));
}

// Stops every listed coroutine but the caller's own. Entries are not erased, because a slot number
// must keep pointing at the same handle.
void LevelClearMenuScript::StopOthers(std::vector<engine::CoroutineHandle>& list, size_t self) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (i != self && list[i]) StopCoroutine(list[i]);
  }
}

// Messages share one box, and the first to time out hides it and stops the rest: one opened at
// second 0 also ends, at second 3, one opened at second 2.
engine::Coroutine LevelClearMenuScript::RewardMessage(std::string message, size_t slot) {
  engine::Ref<engine::GameObject> box = _DialoguePanel;
  if (box) {
    box->SetActive(true);
    SetMessageText(*box, message);
  }
  // Real time lets the message close even while the game speed is 0.
  co_await engine::WaitForSecondsRealtime{kMessageSeconds};
  if (box) box->SetActive(false);
  StopOthers(rewardMessages_, slot);
}

engine::Coroutine LevelClearMenuScript::TryCarMessage(std::string message, size_t slot) {
  engine::Ref<engine::GameObject> box = _TryCarDialoguePanel;
  if (box) {
    box->SetActive(true);
    SetMessageText(*box, message);
  }
  // Reads tryCarNum, which TryCarReward sets before starting this coroutine.
  if (auto picture = Picture(CarImages, Constants::tryCarNum); picture && _TryCarimage)
    _TryCarimage->sprite = picture;
  co_await engine::WaitForSecondsRealtime{kMessageSeconds};
  if (box) box->SetActive(false);
  StopOthers(tryCarMessages_, slot);
}

void LevelClearMenuScript::Next() {
  if (leaving_) return;
  // Not lowered again, since each way out ends in a scene load.
  leaving_ = true;
  StopPanelSound("levelcomplete");
  PlayPanelSound("selectbtn");
  if (loadingPanel) loadingPanel->SetActive(true);
  StartCoroutine(NextLevel());
}

engine::Coroutine LevelClearMenuScript::NextLevel() {
  co_await engine::WaitForSeconds{2};
  const int m = Constants::selectedMode;
  const int current = Prefs::GetInt(keys::CurrentLevelC(m), 0);
  // After a newly won level AdvanceProgress has already moved current, so this step applies to
  // replays: current 2 with unlocked 5 becomes 3.
  if (current < Prefs::GetInt(keys::UnlockedLevelsC(m), 0))
    Prefs::SetInt(keys::CurrentLevelC(m), current + 1);
  // After the mode's last level there is no next one to load: back to the menu.
  if (Constants::selectedLevel >= ModeLevelCount(m)) {
    Constants::sceneToLoad = 1;
    engine::SceneManager::LoadScene("MainMenu");
    co_return;
  }
  // The raised number is what GameManager::OnEnable uses to choose the level object; sceneToLoad
  // stays as it was.
  Constants::selectedLevel += 1;
  engine::SceneManager::LoadScene(Constants::sceneToLoad);
}

void LevelClearMenuScript::Restart() {
  if (leaving_) return;
  leaving_ = true;
  StopPanelSound("levelcomplete");
  PlayPanelSound("selectbtn");
  // Reload waits in game time, which would not advance at speed 0.
  engine::Time::SetTimeScale(1);
  if (loadingPanel) loadingPanel->SetActive(true);
  StartCoroutine(Reload());
}

// Leaves selectedLevel untouched, so the reloaded scene starts the same level.
engine::Coroutine LevelClearMenuScript::Reload() {
  co_await engine::WaitForSeconds{1};
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void LevelClearMenuScript::Menu() {
  if (leaving_) return;
  leaving_ = true;
  StopPanelSound("levelcomplete");
  PlayPanelSound("selectbtn");
  Constants::sceneToLoad = 1;
  if (loadingPanel) loadingPanel->SetActive(true);
  StartCoroutine(ToMenu());
}

engine::Coroutine LevelClearMenuScript::ToMenu() {
  co_await engine::WaitForSeconds{2};
  engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
