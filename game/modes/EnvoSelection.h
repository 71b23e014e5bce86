#pragma once
// The environment panels, one per mode: environment 1 (index 0) or the snow environment (index
// 1, locked per mode until a rewarded video opens it), stored in "SelectedEnvIndex". Mode 1's
// panel goes straight to free play; the others go on to level selection. Mode 2 has no snow.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/modes/PanelSupport.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

inline constexpr const char* kSnowUnlockedMessage = "CONGRATULATIONS, YOU HAVE UNLOCKED SNOW ENVIRONMENT";
inline constexpr float kEnvoGoOnSeconds = 6.0f;  // 2 s, then 4 s

// What the four panels share; each mode's panel is one of the classes below.
class EnvoSelectionPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> loadingPanel;

  void Back();
  void Reward500Gold();
  void WatchVideoBtn();

 protected:
  // n = 1 stores 0, n = 2 stores 1 (with their log lines); other numbers store nothing.
  void ChooseAndGoOn(int n, const char* logEnvo1, const char* logEnvo2);
  // After the go-on wait: where the panel leads.
  virtual void GoOn() = 0;
  // The panel's own message box; mode 2's panel has none.
  virtual engine::Ref<engine::GameObject> OwnBox() const { return {}; }
  // Without a box of the panel's own, the menu scene's shared box shows it.
  void ShowMessage(const engine::Ref<engine::GameObject>& box, const char* message);

 private:
  engine::Coroutine GoOnSequence();
  PanelMessage message_;
};

// The panels with the snow lock (modes 1, 3, 4).
class SnowLockedEnvoPanel : public EnvoSelectionPanel {
 public:
  // The snow environment's button; its children 1 and 2 are the lock visuals.
  engine::Ref<engine::Button> lockedBtn;
  engine::Ref<engine::GameObject> dialougeBox;

  void Start() override;
  void SelectEnvo(int modeNo);
  void UnlockEnvo2();
  void WatchVideoUnlockEnvo2Btn();

 protected:
  engine::Ref<engine::GameObject> OwnBox() const override { return dialougeBox; }

 private:
  void ApplySnowLock();
};

class EnvoSelection1 : public SnowLockedEnvoPanel {
 public:
  static EnvoSelection1* Instance();
  void Start() override;

 private:
  void GoOn() override;
};

// Mode 2: one environment, no lock.
class EnvoSelection2 : public EnvoSelectionPanel {
 public:
  static EnvoSelection2* Instance();
  void Start() override;
  void SelectEnvo();

 private:
  void GoOn() override;
};

class EnvoSelection3 : public SnowLockedEnvoPanel {
 public:
  static EnvoSelection3* Instance();
  void Start() override;

 private:
  void GoOn() override;
};

class EnvoSelection4 : public SnowLockedEnvoPanel {
 public:
  static EnvoSelection4* Instance();
  void Start() override;

 private:
  void GoOn() override;
};

}  // namespace game
