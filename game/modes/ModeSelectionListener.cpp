/*
 * Runs the mode menu on top of a fixed table of level counts and scenes. SelectMode stores the
 * mode and puts it and its scene in Constants, where the level panel later reads them. Mode 4's
 * lock lives in the ModeLock key; UnlockMode4 writes it and ApplyMode4Lock turns it into the
 * button's look.
 */
#include "game/modes/ModeSelectionListener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenuListener.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

using Slot = engine::InstanceSlot<ModeSelectionListener>;

struct ModeRow {
  int levels;
  int scene;
  const char* log;  // null: picking the mode logs nothing
};
// Row = mode - 1, so mode 3 is row 2 with 100 levels and scene 4.
constexpr ModeRow kModes[kModeCount] = {
    {100, 2, nullptr}, {50, 3, "BtnMode2"}, {100, 4, "BtnMode3"}, {100, 5, "BtnMode4"}};

bool InRange(int mode) { return mode >= 1 && mode <= kModeCount; }

}  // namespace

int ModeScene(int mode) { return InRange(mode) ? kModes[mode - 1].scene : -1; }
int ModeLevelCount(int mode) { return InRange(mode) ? kModes[mode - 1].levels : 0; }

ModeSelectionListener* ModeSelectionListener::Instance() { return Slot::Get(); }

// Hides the frames of modes 2 to 4, applies the stored lock and fills in the progress texts.
void ModeSelectionListener::Start() {
  // Mode 1's frame keeps the state the template gave it.
  for (int i : {3, 1, 2}) {
    if (engine::GameObject* h = highlight[static_cast<size_t>(i)].get()) h->SetActive(false);
  }
  Slot::Set(this);
  ApplyMode4Lock();
  engine::Log::Info("Chapter Selection");
  const engine::Ref<engine::Text>* texts[kModeCount] = {&mode1ProgressionText, &mode2ProgressionText,
                                                        &mode3ProgressionText, &mode4ProgressionText};
  for (int m = 1; m <= kModeCount; ++m) {
    if (engine::Text* t = texts[m - 1]->get()) {
      // A stored count of 7 in mode 2 reads "Level 7/50"; a missing key reads as 0.
      t->text = "Level " + std::to_string(engine::Prefs::GetInt(keys::UnlockedLevelsC(m), 0)) + "/" +
                std::to_string(ModeLevelCount(m));
    }
  }
}

void ModeSelectionListener::ApplyMode4Lock() {
  // Only a stored 1 opens the mode; a missing key reads as 0 and keeps it locked.
  ApplyButtonLock(lockedBtn.get(), engine::Prefs::GetInt(keys::ModeLock, 0) == 1, {6, 7});
}

void ModeSelectionListener::SelectMode(int modeNo) {
  ClickSound(kSelectSound);
  engine::Prefs::SetInt(keys::CurrentMode, modeNo);
  // The level panel builds its preference keys from this value, so it has to be set before that
  // panel opens.
  Constants::selectedMode = modeNo;
  // The button being non-interactable is mode 4's only guard.
  if (!InRange(modeNo)) return;
  const ModeRow& row = kModes[modeNo - 1];
  Constants::sceneToLoad = row.scene;
  if (row.log) engine::Log::Info(row.log);
  for (int i = 0; i < kModeCount; ++i) {
    // Sets every frame on each pick, so exactly one stays lit whatever was lit before.
    if (engine::GameObject* h = highlight[static_cast<size_t>(i)].get()) h->SetActive(i == modeNo - 1);
  }
}

void ModeSelectionListener::NextButton() { SwapPanel(*this, "Menus/PlayerSelectionMain"); }

void ModeSelectionListener::Back() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/MainMenu");
  MainMenuListener::RandomPanels();
}

void ModeSelectionListener::ShowStore() {
  ClickSound(kSelectSound);
  OpenPanel("Menus/StoreMenu");
}

void ModeSelectionListener::Reward500Gold() { PayFiveHundredGold(); }

void ModeSelectionListener::UnlockMode4() {
  // Stored before ApplyMode4Lock, which reads this key to decide the look.
  engine::Prefs::SetInt(keys::ModeLock, 1);
  ShowMessage(kSafariUnlockedMessage);
  ApplyMode4Lock();
}

void ModeSelectionListener::ShowMessage(const char* message) { message_.Show(*this, dialougeBox, message); }

// The reward may run after the menu is gone and therefore holds a Ref. The not-ready callback runs
// before WatchRewarded returns, so a plain this is enough there.
void ModeSelectionListener::WatchVideoBtn() {
  WatchRewarded(
      [self = engine::Ref<ModeSelectionListener>(this)] {
        if (ModeSelectionListener* m = self.get()) {
          m->Reward500Gold();
        } else {
          PayFiveHundredGold();
        }
      },
      [this] { ShowMessage(kAdNotLoadedMessage); });
}

void ModeSelectionListener::WatchVideoUnlockMode4Btn() {
  WatchRewarded(
      [self = engine::Ref<ModeSelectionListener>(this)] {
        if (ModeSelectionListener* m = self.get()) {
          m->UnlockMode4();
        } else {
          // Without the menu the key alone is written; the next menu's Start reads it and shows
          // mode 4 open.
          engine::Prefs::SetInt(keys::ModeLock, 1);
        }
      },
      [this] { ShowMessage(kAdNotLoadedMessage); });
}

}  // namespace game
