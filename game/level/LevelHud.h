#pragma once
// What a level asks of its HUD: hide and show it, the loading image of the end sequences and the
// delayed pause, the checkpoint notice, the pause button, and putting the car back on its reset
// point. The mode scenes' HUD carries it; a fuller HUD takes it over by carrying the same
// component (or forwarding to it), so the level code never needs to know which HUD is shown.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class LevelHud : public engine::Behaviour {
 public:
  // The HUD of the loaded level: the last one created.
  static LevelHud* Instance();

  engine::Ref<engine::GameObject> hudMain;
  engine::Ref<engine::GameObject> btnPause;
  engine::Ref<engine::GameObject> checkpointText;
  engine::Ref<engine::GameObject> loadingImg;
  engine::Ref<engine::Text> speedText;  // the car's speed in km/h, whole numbers

  void HideUI();
  void ShowUI();
  void ShowLoading(bool on);
  // The car back on the level manager's reset point, at rest.
  void ResetCar();
  // Stops the game at once, opens "Menus/PauseMenu" three real seconds later.
  void PauseScene();
  // Hands the pause button back (the pause panels' resume).
  void EnablePause();

  void Awake() override;
  void Update() override;

 private:
  engine::Coroutine DelayedPause();
};

}  // namespace game
