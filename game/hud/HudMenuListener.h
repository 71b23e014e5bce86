#pragma once
// The gameplay HUD's own controller: the steering choice (wheel or arrows, asked once and
// remembered), the pause that waits behind the loading image in real time, hiding and showing the
// HUD for the level screens, the quality setting and putting the level's car back on its reset
// point. It runs with or without a Game_Manager, so the mode scenes carry it too.

#include <array>
#include <functional>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

// Where a level wants its car put back: the car and the reset pose, as its level manager knows them.
struct CarReset {
  engine::Ref<engine::GameObject> currentCar;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
};

class HudMenuListener : public engine::Behaviour {
 public:
  static HudMenuListener* Instance();

  engine::Ref<engine::GameObject> hudMain;
  engine::Ref<engine::GameObject> btnPause;
  engine::Ref<engine::GameObject> dialogueBox;
  engine::Ref<engine::GameObject> controlSelectionPanel;
  engine::Ref<engine::GameObject> startEngineBtn;
  engine::Ref<engine::GameObject> checkpointText;
  std::array<engine::Ref<engine::GameObject>, 2> LeftRightButn;
  engine::Ref<engine::GameObject> StreeingButton;
  int SwitchCN = 1;
  engine::Ref<engine::Image> loadingImg;
  engine::Ref<engine::CanvasGroup> canvGroup;

  // The level manager's car and reset point; the level scenes plug their manager in here.
  std::function<std::optional<CarReset>()> levelCar;

  void SetSwitchValueOnce(int a);
  void SwitchControl();
  void SelectControl();
  void PauseScene();
  // Hands the pause button back (the pause panels' resume).
  void EnablePause();
  void RestartScene();
  void ChangeScene(int scnName);
  void HideUI();
  void ShowUI();
  void SetQuality(int qualityIndex);
  void ResetCar();
  void ShowEngineStartBtn();

  void Awake() override;
  void Start() override;

 private:
  void ApplyScheme();
  engine::Coroutine DelayedPause();
  engine::Coroutine EngineStartLater();
};

}  // namespace game
