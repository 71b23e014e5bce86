/*
 * Exercises the settings panel from the main menu and from the currency bar: mute, volume sliders,
 * quality choice and the way back. Each test starts its own game, clicks as a player would and
 * compares the stored Prefs with what the engine is really using. Restarting the game or reopening
 * the panel then shows that the choice was read back from storage and not merely kept in memory.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/QualitySettings.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/menus/Settings.h"
#include "game/state/AudioManager.h"

using menus_test::Click;
using menus_test::TextOf;
using testing_support::GameFixture;

namespace {

// Requires a sound that exists and has its source, so call it only once the audio manager is up;
// nothing here checks for null.
float Volume(const char* sound) { return game::AudioManager::Instance()->Find(sound)->source->volume(); }

TEST(SettingsPanel, MuteLastsAcrossARestartAndTheAudioStartsMuted) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  Click(menus_test::kMenuSettings);
  EXPECT_FALSE(menus_test::Shown(menus_test::kBarSettings)) << "settings cover the currency bar";
  EXPECT_TRUE(engine::uitest::IsShown("SoundOffFunc"));
  EXPECT_FALSE(engine::uitest::IsShown("SoundOnFunc"));
  EXPECT_EQ(TextOf("VersionNum"), "Build Version : 0.1.0");
  Click("SoundOffFunc");
  // The stored value is a mute flag: 1 is silent and 0 is audible, which is also what a missing
  // key reads as.
  EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
  EXPECT_EQ(Volume("selectbtn"), 0.0f);
  EXPECT_TRUE(engine::uitest::IsShown("SoundOnFunc"));

  // Prefs survive the restart while panels and audio are built anew, so silence afterwards can
  // only come from the stored flag.
  game.Restart();
  menus_test::ToMainMenu(game);
  EXPECT_EQ(Volume("mainmenu"), 0.0f);
  EXPECT_EQ(Volume("backbtn"), 0.0f);
  Click(menus_test::kMenuSettings);
  EXPECT_TRUE(engine::uitest::IsShown("SoundOnFunc"));
  EXPECT_FALSE(engine::uitest::IsShown("SoundOffFunc"));

  // Sound on: the audio manager has one master volume, and the music slider is set last.
  auto* settings = engine::GameObject::FindObjectOfType<game::Settings>();
  // Two different values show which slider wins: the effect sound ends at 0.6, the music value,
  // and not at 0.3.
  settings->SoundFiller->SetValue(0.3f);
  settings->MusicFiller->SetValue(0.6f);
  Click("SoundOnFunc");
  EXPECT_EQ(engine::Prefs::GetInt("Sound"), 0);
  EXPECT_FLOAT_EQ(Volume("selectbtn"), 0.6f);
}

TEST(SettingsPanel, QualityIsStoredAppliedAndPreselected) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  Click(menus_test::kMenuSettings);
  Click("SettingsMenu(Clone)/Screen/Options/Quality");
  // The item's index is what gets stored and applied, so the third entry, index 2, gives quality
  // level 2.
  Click("Item 2: High");
  EXPECT_EQ(engine::Prefs::GetInt("QualityLevel"), 2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  Click("Back");
  game.h().Step();
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
  EXPECT_EQ(game.h().Find("SettingsMenu(Clone)"), nullptr);
  EXPECT_TRUE(menus_test::Shown(menus_test::kBarSettings));
  // A new panel is created here, so the caption it shows must come from the stored level.
  Click(menus_test::kMenuSettings);
  EXPECT_EQ(TextOf("Quality"), "High");
}

// From the currency bar the settings open over whatever panel is current; Back still creates a
// main menu, over that panel.
TEST(SettingsPanel, OpenedOverAnotherPanelBackCreatesAMainMenu) {
  GameFixture game;
  menus_test::ToMainMenu(game);
  Click("PlayerSelection");
  ASSERT_NE(game.h().Find("PlayerSelection(Clone)"), nullptr);
  Click(menus_test::kBarSettings);
  ASSERT_NE(game.h().Find("SettingsMenu(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("PlayerSelection(Clone)"), nullptr) << "an overlay leaves the panel below";
  // The path picks the settings' own Back button, as another panel is still open below.
  Click("SettingsMenu(Clone)/Screen/Back");
  game.h().Step();
  EXPECT_NE(game.h().Find("MainMenu(Clone)"), nullptr);
  EXPECT_NE(game.h().Find("PlayerSelection(Clone)"), nullptr);
  EXPECT_EQ(game.h().Find("SettingsMenu(Clone)"), nullptr);
}

}  // namespace
