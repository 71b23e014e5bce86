#pragma once
// The level manager of a mode scene: switches on the level that was picked, spawns the car at the
// "PlayerSpawner", times the level and runs the two end sequences. It never decides a level's end
// itself: the finish contact calls PreLevelClear and the countdown calls LevelFail.

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace game {

// A pose the car can be put back at.
struct ResetPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
};

class GameManager : public engine::Behaviour {
 public:
  static GameManager* Instance();

  engine::Ref<engine::GameObject> finishStage;
  std::vector<engine::Template> PlayerCars;             // index = car number
  std::vector<engine::Ref<engine::GameObject>> Levels;  // index = level number - 1
  float levelStartTime = 0;
  float levelTotalTime = 0;
  engine::Ref<engine::GameObject> playerSpawner;
  ResetPose resetPoint;
  engine::Ref<engine::GameObject> currentCar;

  // The scene's hook for the car just spawned: who drives it, which camera follows it.
  std::function<void(engine::GameObject& car)> onCarSpawned;

  void RestartScene();
  void LevelFail();
  void PreLevelClear();
  void StartEngine() {}

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void SpawnCar();
  engine::Coroutine FailSequence();
  engine::Coroutine ClearSequence();

  bool spawned_ = false;
};

}  // namespace game
