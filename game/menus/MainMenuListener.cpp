/*
 * Opens the other menu panels from the main menu and pays the reward for a watched video. Start
 * puts the shared state back to menu values, including the time scale, and Play later clears
 * isInMainMenu, which the daily reward panel reads. Most buttons swap this panel for another,
 * while Store opens on top of it and Play goes through a timed coroutine behind the loading
 * overlay.
 */
#include "game/menus/MainMenuListener.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/store/Prefs.h"
#include "game/menus/MenuAds.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"

namespace game {
namespace {

using Slot = engine::InstanceSlot<MainMenuListener>;

constexpr float kDialogueSeconds = 2.5f;

// The candidates of the last main menu created, outliving it.
std::vector<engine::Template>& RandomCandidates() {
  // Built on first use and kept until the program ends, so the list does not depend on a live
  // menu.
  static std::vector<engine::Template> list;
  return list;
}

}  // namespace

MainMenuListener* MainMenuListener::Instance() { return Slot::Get(); }

void MainMenuListener::Awake() {
  Slot::ClaimLast(this);
  // Replaces the earlier list instead of adding to it, so a menu created again brings no
  // duplicates.
  RandomCandidates() = panelsTemplate;
}

void MainMenuListener::Start() {
  Constants::isInMainMenu = true;
  if (engine::GameObject* flash = adRewardPanel.get()) flash->SetActive(false);
  engine::Log::Info("MainMenu Started");
  Constants::isTryCar = false;
  // The time scale is global and may still be 0 from a level; the game-time wait in PlaySequence
  // would then never end.
  engine::Time::SetTimeScale(1);
  if (!engine::Prefs::HasKey(keys::CurrentLevel)) engine::Prefs::SetInt(keys::UnlockedLevels, 1);
  ClickSound("mainmenu");
}

void MainMenuListener::Play() {
  ShowLoading(true);
  Constants::isInMainMenu = false;
  StartCoroutine(PlaySequence());
}

// Waits three seconds of game time and then one of real time, four in all at normal speed. The
// mode menu opens before the overlay is lifted, so no empty screen shows between them, and this
// object goes last because the coroutine runs on it.
engine::Coroutine MainMenuListener::PlaySequence() {
  co_await engine::WaitForSeconds{3};
  co_await engine::WaitForSecondsRealtime{1};
  OpenPanel("Menus/ModeMenu");
  ShowLoading(false);
  engine::Destroy(&gameObject());
}

void MainMenuListener::Store() {
  ClickSound(kSelectSound);
  OpenPanel("Menus/Store");
}

void MainMenuListener::Exit() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/ExitMenu");
}

void MainMenuListener::RateUs() {
  ClickSound(kSelectSound);
  engine::Application::OpenURL(Constants::link_RateUs);
}

void MainMenuListener::MoreGames() {
  ClickSound(kSelectSound);
  engine::Application::OpenURL(Constants::link_MoreGames);
}

void MainMenuListener::Settings() {
  ClickSound(kSelectSound);
  SwapPanel(*this, "Menus/SettingsMenu");
}

void MainMenuListener::PrivacyPolicy() {
  ClickSound(kSelectSound);
  engine::Application::OpenURL(Constants::link_PrivacyPolicy);
}

void MainMenuListener::DailyRewardMenu() {
  ClickSound(kSelectSound);
  SwapPanel(*this, "Menus/DailyRewardMenu");
}

void MainMenuListener::PlayerSelection() {
  ClickSound(kSelectSound);
  SwapPanel(*this, "Menus/PlayerSelection");
}

void MainMenuListener::WatchVideoBtn() {
  if (!RewardedReady()) AdnotReadyDialoge();
  // Holds a Ref because the menu can be destroyed before the video ends.
  RequestRewarded([self = engine::Ref<MainMenuListener>(this)] {
    // The reward is paid even if the player left the menu while the video played.
    if (MainMenuListener* m = self.get()) {
      m->Reward500Gold();
    } else {
      // Must stay equal to the amount in Reward500Gold. The flash and the wallet refresh are left
      // out, as there is no panel to show them from.
      Wallet::AddCash(1000);
    }
  });
}

void MainMenuListener::AdnotReadyDialoge() { ShowDialogue(kAdNotLoadedMessage); }

// Pays 1000 cash, whatever the name says.
void MainMenuListener::Reward500Gold() {
  StartCoroutine(RewardFlash(adRewardPanel));
  Wallet::AddCash(1000);
  RefreshWallet();
}

void MainMenuListener::ShowDialogue(const std::string& msg) {
  StartCoroutine(ShowDialogueFor(dialoguePanel, msg, kDialogueSeconds, MessageClock::Game));
}

void MainMenuListener::RandomPanels() {
  const auto& list = RandomCandidates();
  // An empty list has no valid index to draw.
  if (list.empty()) {
    engine::Log::Warning("MainMenuListener: no panels to choose from");
    return;
  }
  const int i = engine::Random::Range(0, static_cast<int>(list.size()));
  engine::Instantiate(list[static_cast<size_t>(i)]);
}

}  // namespace game
