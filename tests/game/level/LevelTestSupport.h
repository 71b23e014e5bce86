#pragma once
// Playing a level of a mode scene in a test: the run state as level selection leaves it, the
// scene loaded, and the pieces of the level at hand.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/LevelContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/level/GameManager.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/Constants.h"
#include "tests/support/GameFixture.h"

namespace level_test {

inline testing_support::GameFixtureOptions NoStartScene() {
  testing_support::GameFixtureOptions o;
  o.startScene = "-";
  return o;
}

// Level `level` of mode `mode`, as level selection starts it (progress keys set as it sets them),
// loaded and past its first frame.
inline void StartLevel(testing_support::GameFixture& game, int mode, int level) {
  game::Constants::selectedMode = mode;
  game::Constants::selectedLevel = level;
  game::Constants::sceneToLoad = game::ModeScene(mode);
  ASSERT_TRUE(game.h().LoadScene(game::ModeScene(mode)));
  game.h().Step(2);
  ASSERT_NE(game::GameManager::Instance(), nullptr);
}

inline game::GameManager& Manager() { return *game::GameManager::Instance(); }

inline const content::levels::LevelContent& Level() {
  const int i = game::Constants::selectedLevel - 1;
  return *Manager().Levels[static_cast<size_t>(i)]->GetComponent<content::levels::LevelContent>();
}

// The car put down at a place (at rest), as if it had driven there.
inline void PutCar(const glm::vec3& at, float yawDegrees = 0) {
  engine::GameObject* car = Manager().currentCar.get();
  ASSERT_NE(car, nullptr);
  auto* body = car->GetComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  car->transform().SetPositionAndRotation(at + glm::vec3(0, 0.6f, 0),
                                          glm::quat(glm::radians(glm::vec3(0, yawDegrees, 0))));
  body->SetKinematic(false);
  body->SetVelocity(glm::vec3(0.0f));
}

inline int Requests(std::string_view path) {
  int n = 0;
  for (const std::string& p : engine::Resources::Requests()) n += p == path ? 1 : 0;
  return n;
}

}  // namespace level_test
