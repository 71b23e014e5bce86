#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "game/menus/ButtonClicks.h"

namespace {

// Two quick taps fire once; the button takes taps again after 0.35 s of game time, which is
// longer in real time while the game runs slow and never comes while it is stopped.
TEST(ButtonClicks, DebouncesInGameTime) {
  struct Case {
    float timeScale;
    double realSecondsBlocked;  // < 0: stays blocked
  };
  const Case cases[] = {{1.0f, 0.35}, {0.5f, 0.7}, {0.0f, -1}};
  for (const Case& c : cases) {
    engine::Harness h;
    engine::UiSystem::Install(h.engine());
    engine::Canvas* canvas = engine::MakeCanvas("Panel", engine::CanvasOrder::Panels);
    engine::Button* b = engine::MakeButton("Play", &canvas->transform(), {0, 0}, {200, 80}, "PLAY");
    int fired = 0;
    b->onClick.AddListener([&] { ++fired; });
    b->gameObject().AddComponent<game::ButtonClicks>();
    h.Step();
    h.SetTimeScale(c.timeScale);

    ASSERT_TRUE(engine::uitest::ClickButton("Play"));
    EXPECT_FALSE(engine::uitest::ClickButton("Play")) << "second tap at scale " << c.timeScale;
    EXPECT_EQ(fired, 1);
    const double clicked = engine::Time::unscaledTimeAsDouble();
    if (c.realSecondsBlocked < 0) {
      h.StepSeconds(5);
      EXPECT_FALSE(b->interactable);
      continue;
    }
    ASSERT_TRUE(h.StepUntil([&] { return b->interactable; }, 600));
    const double blocked = engine::Time::unscaledTimeAsDouble() - clicked;
    EXPECT_NEAR(blocked, c.realSecondsBlocked, 2.5 / 60) << c.timeScale;
    ASSERT_TRUE(engine::uitest::ClickButton("Play"));
    EXPECT_EQ(fired, 2);
  }
}

}  // namespace
