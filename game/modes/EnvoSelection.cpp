/*
 * Runs the environment choice panels of the four modes. A choice stores the environment index,
 * shows the loading cover for a while, then calls the mode's own GoOn and destroys the panel.
 * Panels built on SnowLockedEnvoPanel also read an unlock pref kept per mode, which a rewarded
 * video can set.
 */
#include "game/modes/EnvoSelection.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/menus/EconomyHandler.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

constexpr const char* kEnvo1 = "SelectedMode1Envo1";
constexpr const char* kEnvo2 = "SelectedMode1Envo2";

}  // namespace

void EnvoSelectionPanel::Back() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/ModeMenu");
}

void EnvoSelectionPanel::Reward500Gold() { PayFiveHundredGold(); }

void EnvoSelectionPanel::WatchVideoBtn() {
  WatchRewarded(
      [self = engine::Ref<EnvoSelectionPanel>(this)] {
        // The gold is paid either way; the Ref only decides whether the payment goes through the
        // panel or, once that is destroyed, straight to the shared function.
        if (EnvoSelectionPanel* p = self.get()) {
          p->Reward500Gold();
        } else {
          PayFiveHundredGold();
        }
      },
      [this] { ShowMessage(OwnBox(), kAdNotLoadedMessage); });
}

void EnvoSelectionPanel::ShowMessage(const engine::Ref<engine::GameObject>& box, const char* message) {
  // A panel without a box of its own borrows the shared dialogue of EconomyHandler.
  if (!box) {
    if (EconomyHandler* shared = EconomyHandler::Instance()) shared->ShowDialogue(message);
    return;
  }
  message_.Show(*this, box, message);
}

void EnvoSelectionPanel::ChooseAndGoOn(int n, const char* logEnvo1, const char* logEnvo2) {
  ClickSound(kSelectSound);
  // Choices count from 1 but the stored index from 0, so choice 2 stores 1. A null logEnvo2 marks
  // a mode with one environment, where choice 2 leaves the stored index alone.
  if (n == 2 && logEnvo2) {
    engine::Prefs::SetInt(keys::SelectedEnvIndex, 1);
    engine::Log::Info(logEnvo2);
  } else if (n == 1) {
    engine::Prefs::SetInt(keys::SelectedEnvIndex, 0);
    engine::Log::Info(logEnvo1);
  }
  StartCoroutine(GoOnSequence());
}

engine::Coroutine EnvoSelectionPanel::GoOnSequence() {
  ShowLoading(true);
  // The two waits add up to six seconds of game time under the cover.
  co_await engine::WaitForSeconds{2};
  co_await engine::WaitForSeconds{4};
  ShowLoading(false);
  GoOn();
  // Comes last because this coroutine and GoOn both belong to the panel being destroyed.
  engine::Destroy(&gameObject());
}

void SnowLockedEnvoPanel::Start() { ApplySnowLock(); }

void SnowLockedEnvoPanel::ApplySnowLock() {
  // A pref that was never written reads 0, so the environment starts locked; 1 means unlocked.
  ApplyButtonLock(lockedBtn.get(), engine::Prefs::GetInt(keys::EnvoLock(Constants::selectedMode), 0) == 1,
                  {1, 2});
}

void SnowLockedEnvoPanel::SelectEnvo(int modeNo) { ChooseAndGoOn(modeNo, kEnvo1, kEnvo2); }

void SnowLockedEnvoPanel::UnlockEnvo2() {
  engine::Prefs::SetInt(keys::EnvoLock(Constants::selectedMode), 1);
  ShowMessage(dialougeBox, kSnowUnlockedMessage);
  // Reads back the pref just written, so the button changes without reopening the panel.
  ApplySnowLock();
}

void SnowLockedEnvoPanel::WatchVideoUnlockEnvo2Btn() {
  // The mode is the one picked when the video was asked for, even if it ends elsewhere.
  const int mode = Constants::selectedMode;
  WatchRewarded(
      [self = engine::Ref<SnowLockedEnvoPanel>(this), mode] {
        SnowLockedEnvoPanel* p = self.get();
        // UnlockEnvo2 writes under the current mode, so it fits only while that is still the
        // captured one. If the video was requested in mode 3 and mode 4 is selected when it ends,
        // the other branch unlocks mode 3.
        if (p && Constants::selectedMode == mode) {
          p->UnlockEnvo2();
        } else {
          engine::Prefs::SetInt(keys::EnvoLock(mode), 1);
        }
      },
      [this] { ShowMessage(dialougeBox, kAdNotLoadedMessage); });
}

EnvoSelection1* EnvoSelection1::Instance() { return engine::InstanceSlot<EnvoSelection1>::Get(); }
void EnvoSelection1::Start() {
  engine::InstanceSlot<EnvoSelection1>::Set(this);
  engine::Log::Info("Mode 1 Envo Selection");
  // This Start replaces the base version, so the stored lock is applied only through this explicit
  // call.
  SnowLockedEnvoPanel::Start();
}
// Free play, with the level of the run as it stands.
void EnvoSelection1::GoOn() { engine::SceneManager::LoadScene("RivexGamePlay"); }

EnvoSelection2* EnvoSelection2::Instance() { return engine::InstanceSlot<EnvoSelection2>::Get(); }
void EnvoSelection2::Start() {
  engine::InstanceSlot<EnvoSelection2>::Set(this);
  engine::Log::Info("Mode 2 Envo Selection");
}
// The fixed 1 stores index 0, replacing a 1 left by a choice in another mode.
void EnvoSelection2::SelectEnvo() { ChooseAndGoOn(1, "SelectedMode2Envo1", nullptr); }
// Opens without a swap, since GoOnSequence destroys this panel right afterwards.
void EnvoSelection2::GoOn() { OpenPanel("Menus/LevelSelection"); }

// Modes 3 and 4 log mode 1's lines, as the analytics have always counted them.
EnvoSelection3* EnvoSelection3::Instance() { return engine::InstanceSlot<EnvoSelection3>::Get(); }
void EnvoSelection3::Start() {
  engine::InstanceSlot<EnvoSelection3>::Set(this);
  engine::Log::Info("Mode 1 Envo Selection");
  SnowLockedEnvoPanel::Start();
}
void EnvoSelection3::GoOn() { OpenPanel("Menus/LevelSelection"); }

EnvoSelection4* EnvoSelection4::Instance() { return engine::InstanceSlot<EnvoSelection4>::Get(); }
void EnvoSelection4::Start() {
  engine::InstanceSlot<EnvoSelection4>::Set(this);
  engine::Log::Info("Mode 1 Envo Selection");
  // Without this call the button would not reflect an unlock saved earlier.
  SnowLockedEnvoPanel::Start();
}
void EnvoSelection4::GoOn() { OpenPanel("Menus/LevelSelection"); }

}  // namespace game
