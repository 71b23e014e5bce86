/*
 * Loads the game's scenes through a test harness and checks the state around them. One test walks
 * the whole build list by index, then jumps to a scene by name and looks for duplicated long-lived
 * objects. The other builds the fixture on dirtied statics and reads the data tables directly.
 * Both end by requiring a log free of errors, so a problem that breaks no direct check still fails
 * them.
 */
#include <gtest/gtest.h>

#include "content/shared/BuildList.h"
#include "content/shared/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/promo/AppNotification.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"
#include "tests/support/GameFixture.h"

namespace {

// Every scene of the build list is registered and builds cleanly, by name and by number alike.
TEST(Content, EveryBuildListSceneLoadsWithoutAnError) {
  testing_support::GameFixture game;
  engine::Harness& h = game.h();
  EXPECT_EQ(game.engine().buildList(), content::BuildList());
  const auto& list = content::BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    ASSERT_TRUE(h.LoadScene(static_cast<int>(i))) << list[i];
    h.Step(3);
    EXPECT_EQ(h.activeSceneName(), list[i]);
    EXPECT_EQ(h.activeSceneIndex(), static_cast<int>(i));
  }
  ASSERT_TRUE(h.LoadScene("RivexGamePlay"));
  // The name must lead to the same place in the build list as the number, so moving this scene in
  // the list means changing the 6.
  EXPECT_EQ(h.activeSceneIndex(), 6);
  // The run's long-lived objects came with the first scene and stayed single.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::AudioManager>().size(), 1u);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::AppNotification>().size(), 1u);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

TEST(Content, DataTablesAndRunStateAreReadyBeforeTheFirstScene) {
  // The statics are dirtied before the fixture is built, so the 0 and the link found afterwards
  // must come from its set-up and not from leftovers.
  game::Constants::selectedMode = 4;
  game::Constants::link_MoreGames.clear();
  testing_support::GameFixtureOptions options;
  options.startScene = "-";
  testing_support::GameFixture game(options);
  EXPECT_EQ(game::Constants::selectedMode, 0);
  EXPECT_NE(game::Constants::link_MoreGames.find("dev?id="), std::string::npos);
  auto sounds = engine::Resources::LoadAsset<content::SoundTable>(content::kSoundsAsset);
  ASSERT_TRUE(sounds);
  EXPECT_NE(std::find_if(sounds->sounds.begin(), sounds->sounds.end(),
                         [](const game::Sound& s) { return s.name == "mainmenu" && s.clip; }),
            sounds->sounds.end());
  auto reminders = engine::Resources::LoadAsset<game::AppNotifications>("AppNotifications");
  ASSERT_TRUE(reminders);
  EXPECT_FALSE(reminders->Notifications.empty());
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0) << game.log().Dump();
}

}  // namespace
