// The daily reward panel opened as a random panel on the three ways back that do not pass through
// the main menu's own Play-free first frame: what the player sees depends on isInMainMenu, which
// only the main menu's first frame sets and only its Play clears.

#include <gtest/gtest.h>

#include <string>

#include "ModesTestSupport.h"
#include "engine/core/Random.h"
#include "game/menus/EconomyHandler.h"
#include "game/menus/MainMenuListener.h"
#include "game/state/Constants.h"

using modes_test::Click;
using testing_support::GameFixture;

namespace {

// Seeds the generator so the next random panel is the daily reward (the first candidate).
void NextRandomPanelIsDaily() {
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 2) == 0) {
      engine::Random::InitState(seed);
      return;
    }
  }
}

int MainMenus() {
  return static_cast<int>(engine::GameObject::FindObjectsOfType<game::MainMenuListener>().size());
}

enum class Path { ModeMenuBack, OutfitBackAfterPlay, OutfitBackFromVehicles };

TEST(DailyRewardPaths, WhatTheRandomDailyPanelShowsOnEachWayBack) {
  struct Case {
    Path path;
    const char* name;
    bool inMainMenu;    // as the daily panel starts
    bool currencyBar;   // the wallet bar stays up unless isInMainMenu
    const char* under;  // the panel the daily reward sits on
  };
  const Case cases[] = {
      {Path::ModeMenuBack, "mode menu back", true, false, "MainMenu(Clone)"},
      {Path::OutfitBackAfterPlay, "outfit back after Play", false, true, "ModeMenu(Clone)"},
      {Path::OutfitBackFromVehicles, "outfit back from the vehicle panel", true, false, "ModeMenu(Clone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture game;
    menus_test::ToMainMenu(game);
    if (c.path == Path::OutfitBackFromVehicles) {
      Click("PlayerSelection");
      game.h().Step(2);
      Click("Play");
      ASSERT_TRUE(game.h().StepUntil([&] { return game.h().Find("ModeMenu(Clone)") != nullptr; }, 900));
      game.h().Step(2);
    } else {
      modes_test::ToModeMenu(game);
    }
    if (c.path != Path::ModeMenuBack) {
      Click("NextButton");
      game.h().Step(2);
      ASSERT_NE(game.h().Find("PlayerSelectionMain(Clone)"), nullptr);
    }
    NextRandomPanelIsDaily();
    Click("Back");
    game.h().Step(3);
    ASSERT_NE(game.h().Find("DailyRewardMenu(Clone)"), nullptr);
    EXPECT_EQ(game::Constants::isInMainMenu, c.inMainMenu);
    ASSERT_NE(game::EconomyHandler::Instance(), nullptr);
    EXPECT_EQ(game::EconomyHandler::Instance()->currencyMain->activeSelf(), c.currencyBar);
    EXPECT_NE(game.h().Find(c.under), nullptr);
    EXPECT_EQ(MainMenus(), std::string(c.under) == "MainMenu(Clone)" ? 1 : 0);
  }
}

}  // namespace
