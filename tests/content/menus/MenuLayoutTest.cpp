/*
 * Opens the menu panels on several device presets and measures what each one draws. The
 * parameterised test starts a game for its device, checks the splash, then the currency bar in the
 * main menu scene, then each panel alone, handing every root to CheckLayout. That helper gathers
 * texts and controls, resolves their final pixel rectangles and holds them against the screen, the
 * banner's strip and, for the exit panel, a native box. Privacy consent has to be stored before
 * the main menu scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTesting.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;
using testing_support::GameFixtureOptions;

namespace {

// The banner's strip: 468x90 at the top centre of what the game draws.
engine::UiRect BannerStrip() {
  // Rectangles start at their lower-left corner with y growing upwards, so the top strip begins at
  // h - 90. On a 1280x720 display it is x 406, y 630, 468 wide and 90 high.
  const auto w = static_cast<float>(engine::Display::width());
  const auto h = static_cast<float>(engine::Display::height());
  return {(w - 468) / 2, h - 90, 468, 90};
}

// Every text and control the player sees under `root`: on screen, out of the banner's strip, and
// type at least 12 pixels high.
void CheckLayout(engine::GameObject& root, const std::string& where,
                 const engine::UiRect* keepClear = nullptr) {
  const engine::UiRect screen{0, 0, static_cast<float>(engine::Display::width()),
                              static_cast<float>(engine::Display::height())};
  const engine::UiRect strip = BannerStrip();
  std::vector<engine::GameObject*> shown;
  // Inactive children are not asked for, and an empty text draws nothing that could be cut off or
  // covered.
  for (auto* t : root.GetComponentsInChildren<engine::Text>()) {
    if (!t->text.empty()) shown.push_back(&t->gameObject());
  }
  for (auto* s : root.GetComponentsInChildren<engine::Selectable>()) shown.push_back(&s->gameObject());
  // Guards against a check that passes because it found nothing to measure. Inside this void
  // helper a failed ASSERT leaves only the helper, and the caller goes on to its next panel.
  ASSERT_FALSE(shown.empty()) << where;
  for (engine::GameObject* go : shown) {
    const engine::UiLayout::Chain chain = engine::UiLayout::Resolve(*go);
    // Something hidden by its parents or faded below 5% alpha is invisible to the player, so its
    // place does not matter.
    if (!chain.shown || chain.state.alpha < 0.05f) continue;
    const engine::UiRect r = chain.state.pixelRect();
    const std::string what = where + ": " + go->name();
    // Half a pixel of slack on each side absorbs rounding in the scaled layout.
    EXPECT_GE(r.x, screen.x - 0.5f) << what;
    EXPECT_GE(r.y, screen.y - 0.5f) << what;
    EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << what;
    EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << what;
    EXPECT_FALSE(r.Overlaps(strip)) << what << " lies in the banner's strip";
    if (keepClear) {
      EXPECT_FALSE(r.Overlaps(*keepClear)) << what << " lies under the native box";
    }
    if (auto* t = go->GetComponent<engine::Text>()) {
      // The size on screen is the font size times the scale inherited down the chain: size 20 at
      // scale 0.5 gives 10 pixels and fails, size 24 gives 12 and just passes.
      const float pixels = static_cast<float>(t->fontSize) * chain.state.scale.y;
      EXPECT_GE(pixels, 12.0f) << what << " is too small to read";
    }
  }
}

// Each device preset is one run of the test, with a fresh game of its own.
class MenuLayout : public ::testing::TestWithParam<testing_support::DevicePreset> {};

TEST_P(MenuLayout, EveryPanelFitsTheScreenAndLeavesTheBannerClear) {
  GameFixtureOptions options;
  options.device = GetParam();
  GameFixture game(options);
  game.h().Step(2);
  CheckLayout(*game.h().Find("Splash"), "splash");
  engine::Prefs::SetInt("privacyAccepted", 1);
  ASSERT_TRUE(game.h().LoadScene("MainMenu"));
  game.h().Step(2);
  CheckLayout(*game.h().Find("EconomyHandler"), "currency bar");
  const char* panels[] = {"Menus/MainMenu",     "Menus/Store",           "Menus/StoreMenu",
                          "Menus/SettingsMenu", "Menus/ExitMenu",        "Menus/DailyRewardMenu",
                          "Menus/ModeMenu",     "Menus/PlayerSelection", "Menus/PlayerSelectionMain"};
  for (const char* path : panels) {
    engine::GameObject* panel = engine::Instantiate(engine::Resources::Load(path));
    ASSERT_NE(panel, nullptr) << path;
    // The steps let the new panel start and lay itself out before its hidden pieces are switched
    // on; one more step after that places those too.
    game.h().Step(2);
    // Every message and notice too, as they look when they show.
    for (const char* piece : {"DialoguePanel", "AdRewardPanel"}) {
      // Not every panel has these pieces, so a missing one is skipped without failing.
      if (engine::Transform* t = panel->transform().Find(std::string("Screen/") + piece))
        t->gameObject().SetActive(true);
    }
    game.h().Step();
    // The exit panel shows the native box (at most 400 points square) in the lower-left corner.
    const engine::UiRect nativeBox{0, 0, 400, 400};
    const bool native = std::string(path) == "Menus/ExitMenu";
    CheckLayout(*panel, std::string(path) + " on " + std::string(GetParam().name),
                native ? &nativeBox : nullptr);
    // Removed at once, so that the next panel opens without this one still standing in the scene.
    engine::DestroyImmediate(panel);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuLayout,
                         ::testing::Values(testing_support::kDesktop, testing_support::kTablet7,
                                           testing_support::kPhone6, testing_support::kTablet8));

}  // namespace
