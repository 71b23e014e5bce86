#pragma once
// Getting the real game to the mode menu and its panels in a test.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTesting.h"
#include "game/menus/PanelSwap.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace modes_test {

using menus_test::Click;
using menus_test::Requests;
using menus_test::TextOf;

// Main menu Play, then the 3 s + 1 s wait to the mode menu.
inline void ToModeMenu(testing_support::GameFixture& game) {
  menus_test::ToMainMenu(game);
  Click("Play");
  ASSERT_TRUE(game.h().StepUntil([&] { return game.h().Find("ModeMenu(Clone)") != nullptr; }, 600));
  game.h().Step(2);
}

// A new mode menu in place of the current one (it reads the store as it is now).
inline void ReopenModeMenu(testing_support::GameFixture& game) {
  if (engine::GameObject* old = game.h().Find("ModeMenu(Clone)")) engine::Destroy(old);
  game::OpenPanel("Menus/ModeMenu");
  game.h().Step(2);
  ASSERT_NE(game.h().Find("ModeMenu(Clone)"), nullptr);
}

// From the mode menu, mode `m`'s card (mode 4 must be open), to its environment panel.
inline void ToEnvoPanel(testing_support::GameFixture& game, int m) {
  Click("SelectMode" + std::to_string(m));
  game.h().Step(2);
  ASSERT_NE(game.h().Find("EnvoSelection" + std::to_string(m) + "(Clone)"), nullptr);
}

inline engine::Button* ButtonOf(testing_support::GameFixture& game, const std::string& name) {
  engine::GameObject* go = game.h().Find(name);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

inline bool ChildShown(engine::Button* b, int index) {
  engine::Transform* c = b ? b->transform().GetChild(index) : nullptr;
  return c && c->gameObject().activeSelf();
}

inline std::string ChildName(engine::Button* b, int index) {
  engine::Transform* c = b ? b->transform().GetChild(index) : nullptr;
  return c ? c->gameObject().name() : "<none>";
}

}  // namespace modes_test
