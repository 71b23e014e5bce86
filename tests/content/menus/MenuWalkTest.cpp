/*
 * Feeds a shipped walk script to a fresh game and compares the lines it prints with the expected
 * ones, then looks for the store panel it should end on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameFixture.h"

namespace {

// The walk shipped in tools/scripts plays a first run to its end.
TEST(MenuWalk, FirstRunFromTheSplashToTheStore) {
  std::ifstream file(std::string(GAME_SOURCE_DIR) + "/tools/scripts/menus-first-run.txt");
  ASSERT_TRUE(file) << "the walk script is missing";
  std::stringstream text;
  text << file.rdbuf();
  testing_support::GameFixture game;
  // Collects what the script prints; the comparison is exact, so a line added to the script's
  // output, dropped or moved fails the test.
  std::vector<std::string> printed;
  const auto result = game.Play(text.str(), &printed);
  EXPECT_EQ(result.exitCode, 0) << result.error;
  EXPECT_TRUE(result.quit);
  const std::vector<std::string> expected = {
      "scene Startup 0", "key privacyAccepted absent", "scene MainMenu 1", "key privacyAccepted = 1",
      "key Day = 1",     "key TotalCash = 5000",
  };
  EXPECT_EQ(printed, expected);
  // Panels are instances of a template, hence the suffix on the name.
  EXPECT_NE(game.h().Find("Store(Clone)"), nullptr);
}

}  // namespace
