/*
 * Checks the drivetrain arithmetic on its own, without a scene or physics. The table test puts a
 * fresh gearbox into the wanted gear, feeds it one fixed input for a few steps and compares gear,
 * forces, revs and remaining boost. A second test checks how those forces are then shared out to a
 * single wheel. The gearbox and the boost reserve carry state from step to step, while the
 * returned forces describe just the latest one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/vehicles/Drivetrain.h"

namespace {

using kit::Drivetrain;
using kit::DrivetrainForces;
using kit::DrivetrainSettings;
using kit::GearMode;

// Car defaults: 2200 N per driven wheel in first gear, brakes 2500 N, coasting 60 N, boost x1.6
// draining 25 per second and refilling 8; gears top out at 40/70/105/140/185 km/h, reverse at 30,
// revs run from 800 to 7000.
struct Case {
  // Gear 0 is reverse. Neutral is a separate flag, so a box in neutral still reports gear 1.
  std::string name;
  GearMode mode;
  int gearUps, gearDowns;  // manual changes made before stepping
  float forwardSpeed, throttle;
  bool boost;
  float boostLeft;
  int steps;  // the same input this many times; the last step is checked
  int gear;
  bool neutral;
  float drive, brake;
  // Left empty where the row makes no claim about the revs.
  std::optional<float> revs;
  float boostAfter;
};

class DrivetrainTable : public testing::TestWithParam<Case> {};

TEST_P(DrivetrainTable, OneStep) {
  const Case& c = GetParam();
  kit::Gearbox box;
  box.SetMode(c.mode);
  // All the ups come before the downs: one of each goes from neutral to first and back to neutral,
  // while a single down from neutral gives reverse.
  for (int i = 0; i < c.gearUps; ++i) box.GearUp();
  for (int i = 0; i < c.gearDowns; ++i) box.GearDown();
  float boostLeft = c.boostLeft;
  DrivetrainForces out;
  for (int i = 0; i < c.steps; ++i) {
    // Step changes both box and boostLeft, so a row with two steps continues from the gear and
    // boost the first one left.
    out = Drivetrain::Step(
        DrivetrainSettings{}, box, boostLeft,
        {.forwardSpeed = c.forwardSpeed, .throttle = c.throttle, .boost = c.boost, .dt = 0.5f});
  }
  EXPECT_EQ(box.gear(), c.gear);
  EXPECT_EQ(box.neutral(), c.neutral);
  EXPECT_NEAR(out.drive, c.drive, 0.5f);
  EXPECT_NEAR(out.brake, c.brake, 0.5f);
  if (c.revs) {
    EXPECT_NEAR(box.revs(), *c.revs, 1.0f);
  }
  EXPECT_FLOAT_EQ(boostLeft, c.boostAfter);
  // Boost counts as active only if the reserve shrank. Holding the button on an empty reserve
  // refills it instead, so that row expects false.
  EXPECT_EQ(out.boosting, c.boostAfter < c.boostLeft);
}

constexpr GearMode kAuto = GearMode::Automatic;
constexpr GearMode kManual = GearMode::Manual;

// Each step lasts 0.5 s, so boost drains by 12.5 (100 to 87.5) or refills by 4 (50 to 54). Force
// falls as a gear's top speed rises: second gives 2200 * 40 / 70, about 1257 N. Revs grow linearly
// from 800 to 7000 over a gear's range, so 50 km/h in second is 800 + 6200 * 50 / 70, about 5229.
// At full revs the drive is cut and the coasting brake of 60 remains.
INSTANTIATE_TEST_SUITE_P(
    Drivetrain, DrivetrainTable,
    testing::Values(
        Case{"IdleStandingCoasts", kAuto, 0, 0, 0, 0, false, 50, 1, 1, true, 0, 60, 800, 54},
        Case{"PullsAwayInFirst", kAuto, 0, 0, 0, 1, false, 100, 1, 1, false, 2200, 0, 800, 100},
        Case{"BoostMultipliesAndDrains", kAuto, 0, 0, 0, 1, true, 100, 1, 1, false, 3520, 0, 800, 87.5f},
        Case{"EmptyBoostGivesPlainForceAndRefills", kAuto, 0, 0, 0, 1, true, 0, 1, 1, false, 2200, 0, 800, 4},
        Case{"ShiftsUpAndPullsLessInSecond", kAuto, 0, 0, 50, 1, false, 100, 2, 2, false, 2200 * 40.0f / 70,
             0, 800 + 6200 * 50.0f / 70, 100},
        Case{"BrakesWhenAskedBackWhileRollingForward", kAuto, 0, 0, 50, -1, false, 100, 1, 2, true, 0, 2500,
             std::nullopt, 100},
        Case{"ReversesFromStandstill", kAuto, 0, 0, 0, -1, false, 100, 1, 0, false, -2200, 0, 800, 100},
        Case{"StopsTheBackwardRollBeforePullingAway", kAuto, 0, 0, -20, 1, false, 100, 1, 1, true, 0, 2500,
             std::nullopt, 100},
        Case{"ReverseLimiterCutsDriveAtFullRevs", kAuto, 0, 0, -30, -1, false, 100, 1, 0, false, 0, 60, 7000,
             100},
        Case{"TopGearLimiterCutsDriveAtFullRevs", kAuto, 0, 0, 185, 1, false, 100, 2, 5, false, 0, 60, 7000,
             100},
        Case{"RevsNeverPassTheLimiter", kAuto, 0, 0, 250, 1, false, 100, 2, 5, false, 0, 60, 7000, 100},
        Case{"ManualNeutralRevsFreelyAndDrivesNothing", kManual, 0, 0, 0, 1, false, 100, 1, 1, true, 0, 60,
             7000, 100},
        Case{"ManualFirstDrives", kManual, 1, 0, 0, 1, false, 100, 1, 1, false, 2200, 0, 800, 100},
        Case{"ManualThirdPullsLess", kManual, 3, 0, 0, 1, false, 100, 1, 3, false, 2200 * 40.0f / 105, 0, 800,
             100},
        Case{"ManualGearsStopAtTheTop", kManual, 9, 0, 100, 1, false, 100, 1, 5, false, 2200 * 40.0f / 185, 0,
             800 + 6200 * 100.0f / 185, 100},
        Case{"ManualReverseDrivesBackwards", kManual, 0, 1, 0, 1, false, 100, 1, 0, false, -2200, 0, 800,
             100},
        Case{"ManualDownFromFirstIsNeutral", kManual, 1, 1, 0, 1, false, 100, 1, 1, true, 0, 60, 7000, 100},
        Case{"ManualBrakesOnNegativeThrottle", kManual, 1, 0, 30, -1, false, 100, 1, 1, false, 0, 2500,
             800 + 6200 * 30.0f / 40, 100}),
    [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

// The hand brake takes the engine force off the wheel and adds 4000 to whatever the foot brake
// already gives, so 2500 becomes 6500. A wheel that isn't driven gets no engine force even with
// the hand brake off.
TEST(DrivetrainTest, ABrakedWheelGetsNoEngineForceAndTheHandBrakeAdds) {
  const DrivetrainSettings s;
  struct Row {
    DrivetrainForces forces;
    bool driven, handBraking;
    float engine, brake;
  };
  const Row rows[] = {
      {{2200, 0, false}, true, false, 2200, 0}, {{2200, 0, false}, false, false, 0, 0},
      {{2200, 0, false}, true, true, 0, 4000},  {{0, 2500, false}, true, true, 0, 6500},
      {{0, 60, false}, true, false, 0, 60},
  };
  for (const Row& r : rows) {
    const kit::WheelForces w = Drivetrain::ForWheel(s, r.forces, r.driven, r.handBraking);
    EXPECT_FLOAT_EQ(w.engine, r.engine) << r.forces.drive << " " << r.driven << r.handBraking;
    EXPECT_FLOAT_EQ(w.brake, r.brake) << r.forces.drive << " " << r.driven << r.handBraking;
  }
}

}  // namespace
