#pragma once
// The mode menu: each mode's progress, the choice of mode (which fixes the level keys and the
// gameplay scene for the run) and mode 4's lock, opened with a rewarded video.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/modes/PanelSupport.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

inline constexpr int kModeCount = 4;
inline constexpr const char* kSafariUnlockedMessage = "CONGRATULATIONS, YOU HAVE UNLOCKED SAFARI MODE";

class ModeSelectionListener : public engine::Behaviour {
 public:
  // The live menu; empty once it is gone.
  static ModeSelectionListener* Instance();

  std::array<engine::Ref<engine::GameObject>, kModeCount> highlight;  // index = mode - 1
  engine::Ref<engine::GameObject> loadingPanel;
  // Mode 4's button; its children 6 and 7 are the lock icon and the lock label.
  engine::Ref<engine::Button> lockedBtn;
  engine::Ref<engine::GameObject> dialougeBox;
  engine::Ref<engine::Text> mode1ProgressionText;
  engine::Ref<engine::Text> mode2ProgressionText;
  engine::Ref<engine::Text> mode3ProgressionText;
  engine::Ref<engine::Text> mode4ProgressionText;

  void Start() override;

  void SelectMode(int modeNo);
  void NextButton();
  void Back();
  void ShowStore();
  void Reward500Gold();
  void UnlockMode4();
  // The watch-ad buttons: a rewarded video paying Reward500Gold, one paying UnlockMode4.
  void WatchVideoBtn();
  void WatchVideoUnlockMode4Btn();

 private:
  void ApplyMode4Lock();
  void ShowMessage(const char* message);

  PanelMessage message_;
};

// Build number of mode `mode`'s gameplay scene (2..5); -1 outside 1..4.
int ModeScene(int mode);
// Number of levels of mode `mode` (100, 50, 100, 100); 0 outside 1..4.
int ModeLevelCount(int mode);

}  // namespace game
