#pragma once
// What a level asks of its HUD: hide and show it, the loading image of the end sequences and the
// delayed pause, the checkpoint notice, the pause button, and putting the car back on its reset
// point. Every call goes on to the gameplay HUD's own controller, so a mode scene has one pause
// button, one pause path and one car reset; the level code never needs to know which HUD is shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class HudMenuListener;

class LevelHud : public engine::Behaviour {
 public:
  // The HUD of the loaded level: the last one created.
  static LevelHud* Instance();

  // The HUD this level drives; the mode scenes plug their template's controller in here.
  engine::Ref<HudMenuListener> listener;
  engine::Ref<engine::GameObject> btnPause;
  engine::Ref<engine::GameObject> checkpointText;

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
};

}  // namespace game
