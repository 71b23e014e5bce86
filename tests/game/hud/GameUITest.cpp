#include <gtest/gtest.h>

#include <array>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "game/hud/GameUI.h"
#include "game/phone/CellPhoneHandler.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/CarController.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using freeplay_test::FreePlayGame;
using game::GameUI;

TEST(GameUITest, NeedleFollowsTheRevolutionsWithinItsStops) {
  struct Case {
    float revs, angle;
  };
  for (const Case& c : std::array<Case, 4>{{{7000, 90}, {0, -175}, {3000, -25}, {5300, 90}}})
    EXPECT_FLOAT_EQ(GameUI::NeedleAngle(c.revs), c.angle) << c.revs;
}

// The automatic car the player sits in, at rest in first gear: rolling at 0.5 reads "N" and its
// recorded speed is forced to 0; at 30 it reads the gear in green. The needle and the shift bar
// follow the car.
TEST(GameUITest, DashboardReadsTheCarsRecord) {
  FreePlayGame g;
  GameUI& ui = *GameUI::Instance();
  auto* car = g.h().Find("PlayerCar")->GetComponent<kit::CarController>();
  auto* record = car->GetComponent<kit::VehicleRecord>();
  ASSERT_EQ(car->gearMode(), kit::GearMode::Automatic);
  ASSERT_GE(car->currentGear(), 1);
  struct Case {
    float speed;
    const char* gear;
    glm::vec4 colour;
    float after;
    const char* speedText;
  };
  for (const Case& c : std::array<Case, 2>{
           {{0.5f, "N", game::kGearNeutral, 0, "0"}, {30.7f, "1", game::kGearForward, 30.7f, "30"}}}) {
    record->speed = c.speed;
    ui.ShowVehicleUI();
    EXPECT_EQ(ui.vehicleUI.gearText->text, c.gear) << c.speed;
    EXPECT_EQ(ui.vehicleUI.gearText->color, c.colour) << c.speed;
    EXPECT_FLOAT_EQ(record->speed, c.after) << c.speed;
    EXPECT_EQ(ui.vehicleUI.speedText->text, c.speedText) << c.speed;
  }
  EXPECT_FLOAT_EQ(ui.thisAngle, GameUI::NeedleAngle(car->engineRevs()));
  EXPECT_NEAR(ui.vehicleUI.tachometerNeedle->transform().localEulerAngles().z, -ui.thisAngle, 0.01f);
  EXPECT_FLOAT_EQ(ui.vehicleUI.barShiftGUI->transform().localScale().x, car->shiftPower() / 100);
  EXPECT_TRUE(g.Shown("Tachometer"));
}

// Driving shows the dashboard and the vehicle controls; on foot both go and the on-foot controls come.
TEST(GameUITest, PanelsFollowTheVehicleCamera) {
  FreePlayGame g;
  EXPECT_TRUE(g.Shown("Tachometer"));
  EXPECT_TRUE(g.Shown("VehicleControls"));
  EXPECT_FALSE(g.Shown("PlayerControls"));
  ASSERT_TRUE(g.LeaveStartCar());
  g.h().Step(2);
  EXPECT_FALSE(g.Shown("Tachometer"));
  EXPECT_FALSE(g.Shown("VehicleControls"));
  EXPECT_TRUE(g.Shown("PlayerControls"));
}

// The big map opens over the player's arrow, puts the phone away, moves with the finger and keeps
// its zoom within [-1200, -200] whatever the zoom buttons ask.
TEST(GameUITest, BigMapPutsThePhoneAwayAndBoundsItsZoom) {
  FreePlayGame g;
  ASSERT_TRUE(engine::uitest::ClickButton("SetSwitchValueOnce0"));
  ASSERT_TRUE(g.LeaveStartCar());
  g.h().Step(2);
  ASSERT_TRUE(engine::uitest::ClickButton("MobileButton"));
  ASSERT_TRUE(g.Shown("mobile"));
  GameUI& ui = *GameUI::Instance();
  ASSERT_TRUE(engine::uitest::ClickButton("OpenBigMap"));
  EXPECT_FALSE(g.Shown("mobile"));
  EXPECT_FALSE(g.Shown("MobilePhone"));
  engine::Camera* big = ui.mapUI.bigMapView.get();
  ASSERT_TRUE(big->isActiveAndEnabled());
  const glm::vec3 icon = GameUI::instPlayerIcon()->transform().position();
  EXPECT_NEAR(big->transform().position().x, icon.x, 0.5f);
  EXPECT_NEAR(big->transform().position().z, icon.z, 0.5f);
  // Dragging right moves the camera left, as if the finger pulled the map along.
  const glm::vec3 before = big->transform().position();
  engine::uitest::Drag({640, 360}, {740, 360});
  EXPECT_LT(big->transform().position().x, before.x - 100);
  EXPECT_NEAR(big->transform().position().z, before.z, 1);
  EXPECT_FLOAT_EQ(big->transform().position().y, before.y);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(engine::uitest::ClickButton("MapSize-100"));
  EXPECT_FLOAT_EQ(big->orthographicSize(), -1200);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(engine::uitest::ClickButton("MapSize100"));
  EXPECT_FLOAT_EQ(big->orthographicSize(), -200);
  ASSERT_TRUE(engine::uitest::ClickButton("CloseBigMap")) << engine::uitest::WhyNotClickable("CloseBigMap");
  EXPECT_FALSE(big->isActiveAndEnabled());
  EXPECT_TRUE(g.Shown("OpenBigMap"));
}

}  // namespace
