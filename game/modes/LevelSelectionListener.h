#pragma once
// Level selection: one button per level of the selected mode in a scroll view, locks on the
// levels not yet unlocked, the last selected level highlighted and scrolled to, and the start of
// the chosen level (3 s of loading, the menu music stops, 1 s more, then the mode's scene).

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class LevelSelectionListener : public engine::Behaviour {
 public:
  static LevelSelectionListener* Instance();

  std::array<int, 4> modeTotalLevel{100, 50, 100, 100};  // index = mode - 1
  engine::Ref<engine::GameObject> loadingPanel;          // the wallet's overlay is used instead
  engine::Ref<engine::RectTransform> contentPanel;
  engine::Ref<engine::ScrollRect> scrollView;
  // Index = level - 1; each button's child 6 is its lock icon.
  std::vector<engine::Ref<engine::Button>> levelsButtons;
  std::vector<engine::Ref<engine::GameObject>> highlighters;

  void Start() override;

  void SelectLevel(int lvlNo);
  void Back();
  void ShowStore();
  void Reward500Gold();
  // The watch-ad button: a rewarded video paying Reward500Gold.
  void WatchVideoBtn();

  void SetHighlighter();
  void CheckLockStatus();

 private:
  void ShowOnlyHighlighter(int index);
  engine::Coroutine MissionStart();
};

}  // namespace game
