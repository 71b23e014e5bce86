/*
 * Plays short scripts in a running game and checks both the result they return and their effect on
 * scene, store, input and log. A mistake in the text is caught before the first step, so nothing
 * runs; a step that fails while playing ends the script with exit code 2 but leaves the effects of
 * earlier steps. Warnings go to the log and don't change the exit code. Several tests call Play
 * more than once on the same game, so state carries over between those scripts.
 */
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "kit/vehicles/CarController.h"
#include "tests/support/GameFixture.h"

using testing_support::GameFixture;
using testing_support::GameFixtureOptions;

namespace {

// Scripts played in the fixture's game, as `rivex --script` plays them.
class ScriptRun : public ::testing::Test {
 protected:
  app::script::RunResult Play(std::string_view text) { return game->Play(text, &printed, stallLimit); }
  // Buttons counting their clicks, on a canvas above the start-up scene's backdrop.
  engine::Button* AddButton(const char* name, engine::Transform* parent, glm::vec2 centre, int* clicks) {
    engine::Button* b = engine::MakeButton(name, parent, centre, {200, 60}, name);
    // Holds a bare pointer to the caller's counter, which has to outlive the last click.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Held by pointer so that a test can replace the game with one started from other options.
  std::unique_ptr<GameFixture> game = std::make_unique<GameFixture>();
  std::vector<std::string> printed;
  // Seconds of real time a game-time wait may stand still before the script fails; a test lowers
  // it to reach that failure sooner.
  double stallLimit = 10.0;
};

// The last print comes after quit, so its absence from the printed lines shows that quit ends the
// script there.
TEST_F(ScriptRun, SeededKeysAreWrittenThroughTheStoreAndReadBack) {
  const auto r = Play(
      "print scene\n"
      "set key TotalGold 5000\n"
      "set key LastRewarded \"12/24/2026 \\\"noon\\\"\"\n"
      "wait 5 frames\n"
      "print key TotalGold\n"
      "print key LastRewarded\n"
      "print key NeverWritten\n"
      "quit\n"
      "print scene\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(printed, (std::vector<std::string>{"scene Startup 0", "key TotalGold = 5000",
                                               "key LastRewarded = \"12/24/2026 \\\"noon\\\"\"",
                                               "key NeverWritten absent"}));
  EXPECT_TRUE(game->log().Has("script:2: set key TotalGold 5000"));
  game->Restart();
  // Read after a restart, so the value has to come from the store and not from the first run's
  // objects.
  EXPECT_EQ(engine::Prefs::GetInt("TotalGold"), 5000);
}

// Goes through the three kinds of wait under different time scales. The order matters, as each
// scale set here stays in force for the scripts after it.
TEST_F(ScriptRun, WaitsCountFramesGameTimeAndRealTime) {
  const uint64_t frames = engine::Time::frameCount();
  const auto typo = Play("wait 30 frames\nwiat 1 s");
  EXPECT_EQ(typo.exitCode, 2);
  EXPECT_EQ(typo.error, "script:2: unknown step 'wiat'");
  // The typo is on the second line, yet the valid 30-frame wait before it didn't run either.
  EXPECT_EQ(engine::Time::frameCount(), frames);  // nothing ran
  EXPECT_EQ(Play("wait 30 frames").exitCode, 0);
  EXPECT_EQ(engine::Time::frameCount(), frames + 30);

  engine::Time::SetTimeScale(0.5f);
  double real = engine::Time::unscaledTimeAsDouble();
  EXPECT_EQ(Play("wait 1 s").exitCode, 0);
  // At half speed, one second of game time takes two seconds of real time.
  EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - real, 2.0, 0.05);

  engine::Time::SetTimeScale(0);
  real = engine::Time::unscaledTimeAsDouble();
  // With game time frozen, the real-time wait still ends after its half second.
  EXPECT_EQ(Play("wait 0.5 s real").exitCode, 0);
  EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - real, 0.5, 0.05);

  stallLimit = 1.0;
  const auto stalled = Play("wait 1 frame\nwait 3 s\nset key After 1");
  EXPECT_EQ(stalled.exitCode, 2);
  EXPECT_EQ(stalled.error,
            "script:2: game time stood still for 1 s of real time (game speed 0); 'wait S s real' waits on "
            "real time");
  EXPECT_FALSE(engine::Prefs::HasKey("After"));
}

// Four buttons share one name: an inactive one, a locked one, a usable one and one in a nested
// panel. Creation order matters, because a bare name takes the first that can be pressed.
TEST_F(ScriptRun, ClickPressesTheFirstReachableControlOfThatNameAsAPlayerWould) {
  game->h().Step();
  engine::Canvas* menu = engine::MakeCanvas("Menu", engine::CanvasOrder::Overlays);
  int hidden = 0, locked = 0, shown = 0, inner = 0;
  AddButton("Play", &menu->transform(), {-300, 0}, &hidden)->gameObject().SetActive(false);
  AddButton("Play", &menu->transform(), {0, 0}, &locked)->interactable = false;
  AddButton("Play", &menu->transform(), {300, 0}, &shown);
  engine::RectTransform* panel = engine::MakeRect("Inner", &menu->transform(), {0, -200}, {600, 100});
  AddButton("Play", &panel->transform(), {0, 0}, &inner);

  // The bare name skips the hidden and locked buttons; the full path reaches the nested one.
  EXPECT_EQ(Play("click Play\nclick Menu/Inner/Play").exitCode, 0);
  EXPECT_EQ(hidden + locked, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(inner, 1);

  const auto missing = Play("click Play\nclick Store\nset key After 1");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.error, "script:2: no active interactable object 'Store'");
  // Two now, because the first click of the failed script had already happened.
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(engine::Prefs::HasKey("After"));

  // A path settles on its first match and doesn't look further for a usable one, unlike a bare
  // name.
  const auto onlyLocked = Play("click Menu/Play");  // the path finds the inactive one first
  EXPECT_EQ(onlyLocked.exitCode, 2);
  EXPECT_EQ(onlyLocked.error, "script:1: no active interactable object 'Menu/Play' ('Play' is inactive)");
}

// A covered control is no script error: the click is still made at its centre, and the log names
// what received it.
TEST_F(ScriptRun, ClickUnderSomethingElseWarnsAndThePressGoesToWhatIsOnTop) {
  game->h().Step();
  // The start-up scene's consent card (over the centre) lies above a canvas in the band below.
  engine::Canvas* hud = engine::MakeCanvas("Hud", engine::CanvasOrder::Hud);
  int clicks = 0;
  AddButton("Pause", &hud->transform(), {0, 0}, &clicks);
  const auto r = Play("click Pause");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(
      game->log().Has(engine::LogLevel::Warning,
                      "script:1: 'PrivacyObj' lies on top of 'Pause' at its centre; the press goes to it"))
      << game->log().Dump();
}

TEST_F(ScriptRun, DragMovesAControlFromItsCentre) {
  game->h().Step();
  engine::Canvas* menu = engine::MakeCanvas("Menu", engine::CanvasOrder::Overlays);
  engine::RectTransform* rt = engine::MakeRect("Volume", &menu->transform(), {0, 0}, {400, 20});
  rt->gameObject().AddComponent<engine::Image>();
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  // The drag is given in screen pixels, so the expected value needs the slider's width on screen,
  // not its layout width of 400.
  const float width = rt->screenRect().width;  // the start-up scene lowers the render scale
  EXPECT_EQ(Play("drag Volume 100 0").exitCode, 0);
  // With a screen width of 300 pixels, for example, the slider would end near 0.83.
  EXPECT_NEAR(slider->value(), 0.5f + 100.0f / width, 0.01f);  // from the middle, 100 pixels on
  EXPECT_EQ(Play("drag Missing 10 0").error, "script:1: no shown object 'Missing'");
}

// A key or button put down stays down after its script ends, until a later script releases it.
TEST_F(ScriptRun, KeysAndPadButtonsReachTheGameAsHeldOrTapped) {
  EXPECT_EQ(Play("key down Left Shift\npad down start").exitCode, 0);
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::LeftShift));
  EXPECT_TRUE(engine::Input::GetPadButton(engine::PadButton::Start));
  // The pad button was already held, and the press ends with it released.
  EXPECT_EQ(Play("key up Left Shift\npad press start\nmouse 12 34").exitCode, 0);
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::LeftShift));
  EXPECT_FALSE(engine::Input::GetPadButton(engine::PadButton::Start));
  EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(12, 34));
}

TEST_F(ScriptRun, HoldingThrottleDrivesTheFreePlayCar) {
  GameFixtureOptions options;
  options.startScene = "RivexGamePlay";
  // Destroys the old game first; assigning alone would build the new one while the old still
  // lived.
  game.reset();
  game = std::make_unique<GameFixture>(options);
  const auto r = Play("print scene\nwait 5 frames\nhold W 3\nscreenshot drive.png");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(printed, std::vector<std::string>{"scene RivexGamePlay 6"});
  engine::GameObject* car = game->h().Find("PlayerCar");
  // Stops here when the car is missing, as the next line dereferences it.
  ASSERT_NE(car, nullptr);
  EXPECT_GT(car->GetComponent<kit::CarController>()->speed(), 5.0f);
  // The hold let go of the key once its three seconds were over.
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::W));
  // A screenshot that can't be made is a warning, which is why the exit code above is still 0.
  EXPECT_TRUE(game->log().Has(engine::LogLevel::Warning,
                              "script:4: screenshot 'drive.png' not written: a headless run draws nothing"));
}

}  // namespace
