/*
 * Ends a pause in one of three ways: Resume destroys the panel and lets the level run on, while
 * Restart and Menu show the loading panel and load a scene from a coroutine. Whichever is pressed
 * first sets leaving_, which is never cleared, so one panel carries out one exit.
 */
#include "game/levelui/LevelPauseListener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/level/LevelHud.h"
#include "game/levelui/PanelSounds.h"
#include "game/state/Constants.h"

namespace game {

void LevelPauseListener::Start() {
  engine::Log::Info("Level Paused " + std::to_string(Constants::selectedLevel));
}

void LevelPauseListener::Resume() {
  if (leaving_) return;
  leaving_ = true;
  if (LevelHud* hud = LevelHud::Instance()) hud->EnablePause();
  PlayPanelSound("selectbtn");
  engine::Time::SetTimeScale(1);
  // Comes last, once the pause button and the clock have been given back.
  engine::Destroy(&gameObject());
}

void LevelPauseListener::Restart() {
  if (leaving_) return;
  leaving_ = true;
  PlayPanelSound("selectbtn");
  if (loadingPanel) loadingPanel->SetActive(true);
  StartCoroutine(Reload());
}

engine::Coroutine LevelPauseListener::Reload() {
  co_await engine::WaitForSecondsRealtime{1};
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void LevelPauseListener::Menu() {
  // A second press during the two-second wait would otherwise start another load.
  if (leaving_) return;
  leaving_ = true;
  PlayPanelSound("selectbtn");
  Constants::sceneToLoad = 1;
  if (loadingPanel) loadingPanel->SetActive(true);
  if (LevelHud* hud = LevelHud::Instance()) hud->HideUI();
  StartCoroutine(ToMenu());
}

engine::Coroutine LevelPauseListener::ToMenu() {
  co_await engine::WaitForSecondsRealtime{2};
  engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
