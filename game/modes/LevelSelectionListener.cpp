/*
 * Shows the level buttons of the mode held in Constants::selectedMode and starts the chosen level.
 * Start raises each mode's unlocked count to at least 1, then places the highlight and the locks
 * from the stored keys. SelectLevel writes the choice to the keys and to Constants::selectedLevel,
 * and MissionStart loads Constants::sceneToLoad after its waits. The mode menu has to set the mode
 * and scene first, because both the keys and the final scene depend on them.
 */
#include "game/modes/LevelSelectionListener.h"

#include <glm/glm.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/EconomyHandler.h"
#include "game/menus/PanelSwap.h"
#include "game/menus/TimedMessage.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/modes/PanelSupport.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

using Slot = engine::InstanceSlot<LevelSelectionListener>;

// Read afresh on every call, so the keys follow the mode picked last.
int Mode() { return Constants::selectedMode; }
int Unlocked() { return engine::Prefs::GetInt(keys::UnlockedLevelsC(Mode()), 0); }

// The pivot of `rect` in the local units of `frame` (both under one canvas). Asking for the
// rectangles lays them out first, so a panel made this frame measures right.
glm::vec2 InLocalUnits(const engine::RectTransform& frame, const engine::RectTransform& rect) {
  (void)rect.screenRect();
  const engine::Transform& t = rect.transform();
  const engine::UiRect px = frame.screenRect();
  const engine::UiRect units = frame.rect();
  // Converts screen pixels to the frame's own units: 1080 px across 540 units is 2 px per unit, so
  // a 300 px offset becomes 150 units. A frame with no width or height falls back to 1 and avoids
  // a division by zero.
  const glm::vec2 perUnit{units.width > 0 ? px.width / units.width : 1.0f,
                          units.height > 0 ? px.height / units.height : 1.0f};
  const glm::vec3 p = t.position() - frame.transform().position();
  return {p.x / perUnit.x, p.y / perUnit.y};
}

}  // namespace

LevelSelectionListener* LevelSelectionListener::Instance() { return Slot::Get(); }

void LevelSelectionListener::Start() {
  Slot::Set(this);
  engine::Log::Info("Level Selection");
  // Runs before CheckLockStatus, which would otherwise lock even level 1 on a first start, when
  // the count reads 0.
  for (int p = 1; p <= kModeCount; ++p) {
    if (engine::Prefs::GetInt(keys::UnlockedLevelsC(p), 0) <= 0)
      engine::Prefs::SetInt(keys::UnlockedLevelsC(p), 1);
  }
  // Mode 1's key, whatever the mode: the level screens put each mode's own level in place later.
  if (engine::Prefs::HasKey(keys::CurrentLevelC(1))) {
    Constants::selectedLevel = engine::Prefs::GetInt(keys::CurrentLevelC(1));
  } else {
    engine::Prefs::SetInt(keys::CurrentLevelC(1), 1);
    Constants::selectedLevel = 1;
  }
  SetHighlighter();
  CheckLockStatus();
}

// Takes a zero-based level index. All frames go off before the range check, so an index outside
// the list leaves none lit.
void LevelSelectionListener::ShowOnlyHighlighter(int index) {
  for (const auto& h : highlighters) {
    if (engine::GameObject* g = h.get()) g->SetActive(false);
  }
  if (index < 0 || index >= static_cast<int>(highlighters.size())) {
    engine::Log::Warning("LevelSelectionListener: no highlighter for level index {}", index);
    return;
  }
  if (engine::GameObject* g = highlighters[static_cast<size_t>(index)].get()) g->SetActive(true);
}

// Lights the stored level's frame and scrolls to it. The scroll is skipped when the content, the
// scroll view or the frame is not there.
void LevelSelectionListener::SetHighlighter() {
  const std::string key = keys::LastSelectedLevelC(Mode());
  if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
  const int l = engine::Prefs::GetInt(key);
  ShowOnlyHighlighter(l);
  engine::RectTransform* content = contentPanel.get();
  engine::ScrollRect* scroll = scrollView.get();
  if (!content || !scroll || l < 0 || l >= static_cast<int>(highlighters.size())) return;
  engine::GameObject* h = highlighters[static_cast<size_t>(l)].get();
  engine::RectTransform* hRect = h ? h->GetComponent<engine::RectTransform>() : nullptr;
  engine::RectTransform* view =
      scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<engine::RectTransform>();
  if (!hRect || !view) return;
  // The highlighted level goes where the content's own origin was.
  const glm::vec2 d = InLocalUnits(*view, *content) - InLocalUnits(*view, *hRect);
  // Both points are measured in the viewport's units, so the current scroll offset cancels out.
  // With the content at y 0 and the frame at y -900, the difference is 900 and the content moves
  // up by that much.
  content->anchoredPosition = d;
}

void LevelSelectionListener::CheckLockStatus() {
  const int u = Unlocked();
  const int count = static_cast<int>(levelsButtons.size());
  for (int i = 0; i < count; ++i) {
    engine::Button* b = levelsButtons[static_cast<size_t>(i)].get();
    if (!b) continue;
    // With 5 levels unlocked, indices 0 to 4 are open and index 5, level 6, is the first with its
    // lock showing.
    if (engine::Transform* lock = b->transform().GetChild(6)) lock->gameObject().SetActive(i >= u);
    b->interactable = i < u;
  }
  // The list is shared by all modes, so buttons past the mode's total are hidden: mode 2 shows
  // indices 0 to 49. A mode outside 1 to 4 shows none.
  const int shown = Mode() >= 1 && Mode() <= kModeCount ? modeTotalLevel[static_cast<size_t>(Mode() - 1)] : 0;
  for (int i = 0; i < count; ++i) {
    if (engine::Button* b = levelsButtons[static_cast<size_t>(i)].get()) b->gameObject().SetActive(i < shown);
  }
}

// lvlNo counts from 1 while the last-selected key counts from 0: picking level 7 stores 7 as the
// current level and 6 as the last selected.
void LevelSelectionListener::SelectLevel(int lvlNo) {
  ClickSound(kSelectSound);
  // One beyond the unlocked count still starts: the level just won opens it.
  if (lvlNo < Unlocked() + 2) {
    engine::Prefs::SetInt(keys::CurrentLevelC(Mode()), lvlNo);
    engine::Prefs::SetInt(keys::HighlighterLevelNumber, lvlNo);
    Constants::selectedLevel = lvlNo;
    SetHighlighter();
  }
  engine::Prefs::SetInt(keys::LastSelectedLevelC(Mode()), lvlNo - 1);
  ShowOnlyHighlighter(lvlNo - 1);
  StartCoroutine(MissionStart());
}

// The scene loads four seconds after the call, and sceneToLoad is read only then. The music is
// stopped one second before the load.
engine::Coroutine LevelSelectionListener::MissionStart() {
  engine::Prefs::SetInt(keys::LastSelectedLevelC(Mode()), Constants::selectedLevel - 1);
  ShowLoading(true);
  co_await engine::WaitForSeconds{3};
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop("mainmenu");
  co_await engine::WaitForSeconds{1};
  engine::SceneManager::LoadScene(Constants::sceneToLoad);
}

void LevelSelectionListener::Back() {
  ClickSound(kBackSound);
  SwapPanel(*this, "Menus/ModeMenu");
}

void LevelSelectionListener::ShowStore() {
  ClickSound(kSelectSound);
  OpenPanel("Menus/StoreMenu");
}

void LevelSelectionListener::Reward500Gold() { PayFiveHundredGold(); }

void LevelSelectionListener::WatchVideoBtn() {
  WatchRewarded(
      [self = engine::Ref<LevelSelectionListener>(this)] {
        if (LevelSelectionListener* l = self.get()) {
          l->Reward500Gold();
        } else {
          PayFiveHundredGold();
        }
      },
      [] {
        if (EconomyHandler* shared = EconomyHandler::Instance()) shared->ShowDialogue(kAdNotLoadedMessage);
      });
}

}  // namespace game
