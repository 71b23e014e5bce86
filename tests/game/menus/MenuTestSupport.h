#pragma once
// Getting the real game to its menus in a test: the first run's consent agreed, the splash filled,
// the menu scene up with its first panel; and small readers of what the player sees.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/UiTesting.h"
#include "tests/support/GameFixture.h"

namespace menus_test {

// From the start-up scene to the menu scene, agreeing to the privacy terms when they are asked.
inline void ToMainMenu(testing_support::GameFixture& game) {
  game.h().Step();
  if (engine::uitest::IsShown("On_AgreeButton")) {
    ASSERT_TRUE(engine::uitest::ClickButton("On_AgreeButton"));
  }
  ASSERT_TRUE(game.h().StepUntil([&] { return game.h().activeSceneIndex() == 1; }, 400));
  game.h().Step(2);
  ASSERT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
}

// Clicks by name, or by a slash path from a scene root as scripts do.
inline void Click(std::string_view nameOrPath) {
  if (nameOrPath.find('/') == std::string_view::npos) {
    const auto r = engine::uitest::ClickButton(nameOrPath);
    ASSERT_TRUE(r) << r.error;
    return;
  }
  const engine::uitest::PointerTarget t = engine::uitest::FindInteractable(nameOrPath);
  ASSERT_TRUE(t) << t.error;
  ASSERT_EQ(t.coveredBy, nullptr) << nameOrPath << " is covered by " << t.coveredBy->name();
  engine::uitest::PointerDown(t.centre);
  engine::uitest::PointerUp(t.centre);
}

inline bool Shown(std::string_view nameOrPath) {
  if (nameOrPath.find('/') == std::string_view::npos) return engine::uitest::IsShown(nameOrPath);
  return static_cast<bool>(engine::uitest::FindShown(nameOrPath));
}

inline constexpr const char* kBarSettings = "EconomyHandler/CurrencyBar/Screen/Settings";
inline constexpr const char* kMenuSettings = "MainMenu(Clone)/Screen/Settings";

inline std::string TextOf(std::string_view name) { return engine::uitest::ReadText(name).value_or("<none>"); }

// Counts the template requests for `path` made so far.
inline int Requests(std::string_view path) {
  int n = 0;
  for (const std::string& p : engine::Resources::Requests()) n += p == path ? 1 : 0;
  return n;
}

}  // namespace menus_test
