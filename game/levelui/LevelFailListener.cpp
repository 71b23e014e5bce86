/*
 * Stops the game clock as the panel opens, then turns a button press into a scene load through a
 * coroutine. Both exits share leaving_, so the first press wins and later ones are ignored until
 * the scene is replaced.
 */
#include "game/levelui/LevelFailListener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/levelui/PanelSounds.h"
#include "game/state/Constants.h"

namespace game {

void LevelFailListener::Start() {
  engine::Log::Info("Level Failed " + std::to_string(Constants::selectedLevel));
  engine::Time::SetTimeScale(0);
  PlayPanelSound("levelcomplete");
}

void LevelFailListener::Restart() {
  if (leaving_) return;
  leaving_ = true;
  PlayPanelSound("selectbtn");
  // Undoes the 0 set in Start before the level is loaded again.
  engine::Time::SetTimeScale(1);
  if (loadingPanel) loadingPanel->SetActive(true);
  StartCoroutine(Reload());
}

engine::Coroutine LevelFailListener::Reload() {
  // Counts real seconds, so the length of the wait does not depend on the time scale.
  co_await engine::WaitForSecondsRealtime{1};
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void LevelFailListener::Menu() {
  if (leaving_) return;
  leaving_ = true;
  StopPanelSound("levelcomplete");
  PlayPanelSound("selectbtn");
  Constants::sceneToLoad = 1;
  if (loadingPanel) loadingPanel->SetActive(true);
  StartCoroutine(ToMenu());
}

engine::Coroutine LevelFailListener::ToMenu() {
  co_await engine::WaitForSecondsRealtime{2};
  engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
