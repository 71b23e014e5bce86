/*
 * Drives the real game from the mode menu into level selection and checks what the panel shows,
 * stores and starts. A test that sets up progress writes engine::Prefs before Open, or calls
 * CheckLockStatus afterwards, because the panel does not follow the store by itself. Results are
 * read back from the panel's lists, game::Constants, the log and the recorded scene requests.
 * Levels count from 1 in button names and in selectedLevel, but from 0 in the panel's lists and in
 * the lastSelectedLevelC keys.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cmath>
#include <fstream>
#include <string>

#include "ModesTestSupport.h"
#include "engine/core/DataFolder.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/modes/LevelSelectionListener.h"
#include "game/state/Constants.h"

using modes_test::ButtonOf;
using modes_test::ChildName;
using modes_test::ChildShown;
using modes_test::Click;
using testing_support::GameFixture;

namespace {

// SetUp opens ModeLock and the four EnvoLock keys so that Open can reach each mode; the level
// counts stay as a fresh install has them.
class LevelSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    modes_test::ToModeMenu(game);
    engine::Prefs::SetInt("ModeLock", 1);
    for (int m = 1; m <= 4; ++m) engine::Prefs::SetInt("EnvoLock" + std::to_string(m), 1);
  }
  // Mode m's card, its environment panel's first choice, then the 6 s to level selection; mode 1
  // takes its Levels button.
  void Open(int m) {
    // SetUp writes the locks while a mode menu is already up, so a new one is built to read them;
    // mode 4's card takes no click until then.
    modes_test::ReopenModeMenu(game);
    modes_test::ToEnvoPanel(game, m);
    if (m == 1) {
      Click("Levels");
    } else {
      Click(m == 2 ? "SelectEnvo" : "SelectEnvo1");
      // The extra 0.1 s steps past the 6 s mark instead of landing on it.
      game.h().StepGameSeconds(6.1);
    }
    game.h().Step(2);
    ASSERT_NE(game::LevelSelectionListener::Instance(), nullptr);
  }
  // Call only after Open: the instance must exist, and it is null again once Back has left the
  // panel.
  game::LevelSelectionListener& panel() { return *game::LevelSelectionListener::Instance(); }
  // Gives the index of the one active frame, -1 when none is active and -2 when several are.
  // Expecting 3 for level 4 therefore also proves that the other frames are off.
  int ShownHighlighter() {
    int shown = -1;
    for (size_t i = 0; i < panel().highlighters.size(); ++i) {
      if (!panel().highlighters[i]->activeSelf()) continue;
      if (shown >= 0) return -2;  // more than one
      shown = static_cast<int>(i);
    }
    return shown;
  }
  GameFixture game;
};

TEST_F(LevelSelection, AFreshInstallOpensLevelOneOfEveryModeWithTheModesCount) {
  const int counts[] = {100, 50, 100, 100};
  for (int m = 1; m <= 4; ++m) {
    SCOPED_TRACE(m);
    Open(m);
    EXPECT_TRUE(game.log().Has("Level Selection"));
    // Opening one mode fills in the counts of all four: in the first pass only mode 1 has been
    // opened, yet C1 to C4 must each read 1.
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(engine::Prefs::GetInt("UnlockedLevelsC" + std::to_string(p)), 1);
    EXPECT_EQ(game::Constants::selectedLevel, 1);
    EXPECT_EQ(ShownHighlighter(), 0);
    int shown = 0;
    for (const auto& b : panel().levelsButtons) shown += b->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, counts[m - 1]);
    engine::Button* first = ButtonOf(game, "SelectLevel1");
    engine::Button* second = ButtonOf(game, "SelectLevel2");
    // ChildShown is also false for a missing child, so the name check has to prove that child 6 is
    // the lock before its being hidden means anything.
    EXPECT_EQ(ChildName(first, 6), "Lock");
    EXPECT_TRUE(first->interactable);
    EXPECT_FALSE(ChildShown(first, 6));
    EXPECT_FALSE(second->interactable);
    EXPECT_TRUE(ChildShown(second, 6));
  }
}

// Write callback for stb_image_write. The context is the string handed to stbi_write_png_to_func,
// and appending keeps the PNG whole however many pieces it arrives in.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// The strip ends after the mode's own levels; the studio's other game joins it there, only when
// the cached catalogue holds one.
TEST_F(LevelSelection, TheStripEndsAfterTheModesLevelsWithAnInHouseEntryWhenOneIsCached) {
  // The uncached pass must come first, as the files written for the second pass would otherwise
  // already be there.
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "catalogue cached" : "nothing cached");
    if (cached) {
      // The temporary stream closes at the end of its statement, so the catalogue is on disk
      // before Open runs.
      std::ofstream(engine::DataFolder::Path() / "Icon_MoreApps.json")
          << R"({"AppsList-Android":[{"AppTitle":"Other","IconUrl":["http://127.0.0.1:9/a.png"],
                "Id":"com.studio.other","m_Probability":{"m_ChanceWeight":1}}]})";
      // 4 x 4 pixels of 4 channels make 64 bytes; a row is 16 bytes, the stride passed below.
      std::vector<uint8_t> px(4 * 4 * 4, 128);
      std::string png;
      stbi_write_png_to_func(AppendBytes, &png, 4, 4, 4, px.data(), 16);
      // The file name repeats the Id of the catalogue entry, so change both together. Binary mode
      // keeps the PNG bytes from newline translation.
      std::ofstream(engine::DataFolder::Path() / "IconGamecom.studio.otherImage0.png", std::ios::binary)
          << png;
    }
    Open(2);
    game.h().StepSeconds(0.5);
    engine::RectTransform* content = panel().contentPanel.get();
    ASSERT_NE(content, nullptr);
    // Mode 2 has 50 levels, so index 49 is its last button. Adding half the width to the position
    // treats that position as the button's centre.
    const engine::RectTransform* last = panel().levelsButtons[49]->GetComponent<engine::RectTransform>();
    const float lastRight = last->anchoredPosition.x + last->sizeDelta.x * 0.5f;
    EXPECT_LT(content->sizeDelta.x, lastRight + 500) << "no room for 50 more levels";
    engine::GameObject* entry = game.h().Find("InHouseListEntry");
    ASSERT_EQ(entry != nullptr, cached);
    if (!cached) continue;
    EXPECT_EQ(entry->transform().parent(), &content->transform());
    const auto* rect = entry->GetComponent<engine::RectTransform>();
    EXPECT_GT(rect->anchoredPosition.x, lastRight);
    EXPECT_LE(rect->anchoredPosition.x + rect->sizeDelta.x, content->sizeDelta.x);
  }
}

TEST_F(LevelSelection, AfterClearingThreeLevelsTheListOpensScrolledToLevelFour) {
  // What the level-complete screen leaves after levels 1-3 of mode 2.
  engine::Prefs::SetInt("UnlockedLevelsC2", 4);
  // Counted from 0, so 3 stands for level 4 and matches highlighter index 3 below.
  engine::Prefs::SetInt("lastSelectedLevelC2", 3);
  Open(2);
  EXPECT_EQ(ShownHighlighter(), 3);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(ButtonOf(game, "SelectLevel" + std::to_string(n))->interactable, n <= 4) << n;
  // The highlighted card sits at the start of the strip, in view.
  game.h().Step();
  // Screen rectangles include the scroll offset, which a card's position inside the content would
  // not show.
  const engine::UiRect view = panel().scrollView->GetComponent<engine::RectTransform>()->screenRect();
  const engine::UiRect frame = panel().highlighters[3]->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(frame.x, view.x, 1.0);
  EXPECT_LT(frame.xMax(), view.xMax());
  EXPECT_TRUE(engine::uitest::ClickButton("SelectLevel4")) << "clickable where it is shown";
}

TEST_F(LevelSelection, ALevelStartsItsModesSceneFourSecondsLater) {
  Open(3);
  ASSERT_EQ(game::Constants::sceneToLoad, 4);
  const size_t before = game.h().SceneRequests().size();
  // The count is raised after the panel opened, so CheckLockStatus has to refresh the buttons
  // before level 3 can be clicked.
  engine::Prefs::SetInt("UnlockedLevelsC3", 5);
  panel().CheckLockStatus();
  Click("SelectLevel3");
  EXPECT_EQ(engine::Prefs::GetInt("CurrentLevelC3"), 3);
  EXPECT_EQ(engine::Prefs::GetInt("HighlighterLevelNumber"), 3);
  EXPECT_EQ(engine::Prefs::GetInt("lastSelectedLevelC3"), 2);
  EXPECT_EQ(game::Constants::selectedLevel, 3);
  EXPECT_EQ(ShownHighlighter(), 2);
  EXPECT_TRUE(engine::uitest::IsShown("LoadingText"));
  // 3.95 s must bring no request and 4.05 s exactly one, which pins the delay to 4 s from both
  // sides.
  game.h().StepGameSeconds(3.95);
  EXPECT_EQ(game.h().SceneRequests().size(), before);
  game.h().StepGameSeconds(0.1);
  ASSERT_EQ(game.h().SceneRequests().size(), before + 1);
  EXPECT_EQ(game.h().SceneRequests().back().buildIndex, 4);
  // Mode 3's scene plays the chosen level.
  ASSERT_TRUE(game.h().StepUntil([&] { return game.h().activeSceneIndex() == 4; }, 20));
  game.h().Step();
  EXPECT_TRUE(game.log().Has("Level Started 3"));
}

TEST_F(LevelSelection, ALevelBeyondTheUnlockedOnesStartsTheOldSelection) {
  engine::Prefs::SetInt("CurrentLevelC1", 2);
  Open(2);
  ASSERT_EQ(game::Constants::selectedLevel, 2);
  panel().SelectLevel(5);  // only level 1 is open: 5 is not below 1 + 2
  EXPECT_EQ(game::Constants::selectedLevel, 2);
  EXPECT_FALSE(engine::Prefs::HasKey("CurrentLevelC2"));
  // The old selection is 2 and the key counts from 0, hence 1.
  EXPECT_EQ(engine::Prefs::GetInt("lastSelectedLevelC2"), 1) << "the mission start stores the old level";
  EXPECT_EQ(ShownHighlighter(), 4) << "the frame is on the pressed level";
  // One beyond the unlocked count is still started.
  panel().SelectLevel(2);
  EXPECT_EQ(game::Constants::selectedLevel, 2);
  // selectedLevel was 2 before this call as well, so only this key shows that the level was
  // accepted: 2 is below 1 + 2.
  EXPECT_EQ(engine::Prefs::GetInt("CurrentLevelC2"), 2);
}

// The two keys hold different levels, so 7 can only have come from mode 1's key.
TEST_F(LevelSelection, OpeningCopiesModeOnesCurrentLevelWhateverTheMode) {
  engine::Prefs::SetInt("CurrentLevelC1", 7);
  engine::Prefs::SetInt("CurrentLevelC4", 2);
  Open(4);
  EXPECT_EQ(game::Constants::selectedLevel, 7);
}

TEST_F(LevelSelection, BackOpensTheModeMenu) {
  Open(2);
  Click("Back");
  game.h().Step(2);
  EXPECT_EQ(game::LevelSelectionListener::Instance(), nullptr);
  EXPECT_NE(game.h().Find("ModeMenu(Clone)"), nullptr);
}

}  // namespace
