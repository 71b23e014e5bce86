/*
 * Drives the promo dialogs through the popup UI and checks when a button opens a link. The fixture
 * swaps the popup URL opener for a recorder, so an accepted link lands in a vector that the tests
 * compare. Tests show a dialog, step the harness and then press its buttons by object name.
 */
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "game/promo/NativeDialog.h"
#include "game/promo/NativeRateUS.h"
#include "kit/popup/PopupUrl.h"

namespace {

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiSystem::Install(h.engine());
    // The lambda captures the fixture, so TearDown has to clear it; otherwise it would outlive the
    // vector it writes to.
    kit::SetDefaultPopupUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  void TearDown() override { kit::SetDefaultPopupUrlOpener(nullptr); }
  engine::Harness h;
  std::vector<std::string> opened;
};

TEST_F(Dialogs, DefaultAndGivenButtonTexts) {
  EXPECT_EQ(game::NativeDialog("t", "m").yesButton, "Yes");
  EXPECT_EQ(game::NativeDialog("t", "m").noButton, "No");
  EXPECT_EQ(game::NativeRateUS("t", "m").yesButton, "Rate");
  EXPECT_EQ(game::NativeRateUS("t", "m").noButton, "Later");
  EXPECT_EQ(game::NativeRateUS("t", "m", "Sure", "Never").noButton, "Never");
}

TEST_F(Dialogs, RateUsOpensItsLinkOnlyWhenAccepted) {
  game::NativeRateUS rate("Enjoying it?", "Rate us in the store");
  rate.SetUrlString("https://example.org/store/apps/details?id=game");
  rate.init();
  h.Step(2);
  EXPECT_EQ(engine::uitest::ReadText("PopupTitle"), "Enjoying it?");
  ASSERT_TRUE(engine::uitest::ClickButton("PopupNo"));
  EXPECT_TRUE(opened.empty());

  // The same object is shown again after a refusal, and the list is still empty here.
  rate.init();
  h.Step(2);
  ASSERT_TRUE(engine::uitest::ClickButton("PopupYes"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store/apps/details?id=game"});
}

TEST_F(Dialogs, QuestionWithoutAddressOpensNothing) {
  game::NativeDialog("Quit?", "Leave the game?", "Quit", "Stay").init();
  h.Step(2);
  ASSERT_TRUE(engine::uitest::ClickButton("PopupYes"));
  EXPECT_TRUE(opened.empty());
}

}  // namespace
