/*
 * Runs a level from scene start to end panel. Awake resets the game speed and claims the instance,
 * OnEnable activates the selected level and spawns the car, and Start clears the tallies in
 * Constants and starts the clock. After that it waits for LevelFail or PreLevelClear, which each
 * start a timed coroutine that ends by opening a menu. Other level code moves resetPoint and
 * watches Constants::isLevelClear to learn that a clear is under way.
 */
#include "game/level/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/level/CarRule.h"
#include "game/level/LevelHud.h"
#include "game/state/Constants.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<GameManager>;

void ShowHudLoading(bool on) {
  if (LevelHud* hud = LevelHud::Instance()) hud->ShowLoading(on);
}

void OpenPanel(const char* path) { engine::Instantiate(engine::Resources::Load(path)); }
}  // namespace

GameManager* GameManager::Instance() { return Slot::Get(); }

void GameManager::Awake() {
  // Game speed is a global setting, so a 0 left by an earlier pause would otherwise hold the new
  // level still.
  engine::Time::SetTimeScale(1);
  engine::Log::Info("Level Started " + std::to_string(Constants::selectedLevel));
  Slot::ClaimLast(this);
}

void GameManager::OnEnable() {
  // Enabling again (a scene that hides and shows its manager) must not hand out a second car.
  if (spawned_) return;
  spawned_ = true;
  // Reached without a level picked (started straight into the scene): its first level.
  if (Constants::selectedLevel < 1 || Constants::selectedLevel > static_cast<int>(Levels.size())) {
    engine::Log::Warning("GameManager: no level {} in this scene; level 1 instead", Constants::selectedLevel);
    Constants::selectedLevel = 1;
  }
  // Level numbers start at 1 and the list at 0, so level 3 activates Levels[2]. The empty check is
  // still needed, as the fallback to level 1 gives no entry to index.
  if (!Levels.empty() && Levels[static_cast<size_t>(Constants::selectedLevel - 1)])
    Levels[static_cast<size_t>(Constants::selectedLevel - 1)]->SetActive(true);
  playerSpawner = engine::GameObject::FindWithTag("PlayerSpawner");
  SpawnCar();
}

void GameManager::SpawnCar() {
  if (!playerSpawner) {
    engine::Log::Error("GameManager: the scene has no \"PlayerSpawner\"; no car is spawned");
    return;
  }
  int car = LevelCarNumber();
  if (car < 0 || car >= static_cast<int>(PlayerCars.size())) {
    // A level past the cars the table hands out (only a hand-edited store gets here) is still
    // driven: with the first car rather than none.
    engine::Log::Warning("GameManager: no car {} among the {} level cars; car 0 instead", car,
                         PlayerCars.size());
    car = 0;
  }
  // Index 0 from the fallback is valid only if the list has an entry.
  if (PlayerCars.empty()) return;
  const engine::Transform& at = playerSpawner->transform();
  currentCar = engine::Instantiate(PlayerCars[static_cast<size_t>(car)], at.position(), at.rotation());
  if (currentCar && onCarSpawned) onCarSpawned(*currentCar);
}

void GameManager::Start() {
  Constants::checkpointScore = 0;
  Constants::levelClear = false;
  // The spawner's pose serves until a checkpoint moves the reset point.
  if (playerSpawner)
    resetPoint = {playerSpawner->transform().position(), playerSpawner->transform().rotation()};
  Constants::isLevelClear = false;
  levelTotalTime = 0;
  levelStartTime = engine::Time::time();
}

void GameManager::RestartScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GameManager::LevelFail() { StartCoroutine(FailSequence()); }

void GameManager::PreLevelClear() {
  // Raised before the sequence's first wait, so the countdown stops and solid finish contacts are
  // ignored from here on.
  Constants::isLevelClear = true;
  StartCoroutine(ClearSequence());
}

engine::Coroutine GameManager::FailSequence() {
  ShowHudLoading(true);
  co_await engine::WaitForSeconds{2};
  co_await engine::WaitForSeconds{2};
  ShowHudLoading(false);
  OpenPanel("Menus/LevelFailMenu");
}

// Seconds after the finish: HUD hidden and pre-complete panel at 1, finish stage at 5, loading
// image at 9, complete menu at 12.
engine::Coroutine GameManager::ClearSequence() {
  co_await engine::WaitForSeconds{1};
  if (LevelHud* hud = LevelHud::Instance()) hud->HideUI();
  // Taken after the one-second wait, so that second is part of the level time. The copy in
  // Constants is what the complete panel turns into a time bonus.
  levelTotalTime = engine::Time::time() - levelStartTime;
  Constants::levelTotalTime = levelTotalTime;
  OpenPanel("Menus/PreLevelComplete");
  co_await engine::WaitForSeconds{4};
  if (finishStage) finishStage->SetActive(true);
  co_await engine::WaitForSeconds{4};
  ShowHudLoading(true);
  co_await engine::WaitForSeconds{2};
  co_await engine::WaitForSeconds{1};
  ShowHudLoading(false);
  OpenPanel("Menus/LevelCompleteMenu");
}

}  // namespace game
