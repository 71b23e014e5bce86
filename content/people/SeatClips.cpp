#include "content/people/SeatClips.h"

#include <string>
#include <utility>

#include "game/player/VehicleEntryStatus.h"

namespace content::people {

namespace {

using game::BikeStepState;
using game::CarStepState;
using game::PlayerBikeStatus;
using game::PlayerCarStatus;

// Seconds of each step's clip. The seat's marks read them in normalized time: opening runs to 1,
// climbing in, pulling the door to and climbing out run to 1.2, shutting from outside to 0.7.
constexpr float kOpenDoor = 0.55f;
constexpr float kGetIn = 0.8f;
constexpr float kCloseDoor = 0.45f;
// The door swings out between its marks 0.1 and 0.3; the whole climb fits in the second after
// which the get-out button hands the view back to the on-foot camera.
constexpr float kGetOut = 0.75f;
constexpr float kShutDoor = 0.8f;
constexpr float kJumpOut = 0.7f;
constexpr float kWalkingSpeed = 0.3f;  // m/s, where standing turns into the walk
// The bike's marks: on at 1, off at 0.8, the player moved between 0.4 and those.
constexpr float kGetOnBike = 0.7f;
constexpr float kGetOffBike = 0.9f;

// At the driver's door the car is on the player's right (+X), both facing the car's front.
HumanPose HoldingDoor() {
  HumanPose p = StandingPose();
  p.chestTurn = -10;
  p.headTurn = -12;
  p.rightArm = {40, 30, 0, 35, 0};
  return p;
}

HumanPose ReachingForHandle() {
  HumanPose p = StandingPose();
  p.spineLean = 6;
  p.chestTurn = -15;
  p.headTurn = -20;
  p.rightArm = {45, 40, 0, 25, 0};
  return p;
}

HumanPose PullingDoorOpen() {
  HumanPose p = HoldingDoor();
  p.offset.x = -0.05f;
  p.rightArm = {35, 20, 0, 60, 0};
  p.leftLeg.swing = -10;
  return p;
}

// Head down under the roof, a hand on the door frame, the right leg going in first.
HumanPose Ducking() {
  HumanPose p = CrouchedPose(0.35f);
  p.offset.y = -0.12f;
  p.offset.x = 0.05f;
  p.headLean = 14;
  p.chestTilt = -8;
  p.rightArm = {70, 20, 0, 30, 0};
  p.leftArm = {30, 25, 0, 30, 0};
  p.rightLeg = {55, 18, 0, 70, 0};
  return p;
}

HumanPose HalfIn() {
  HumanPose p = SeatedPose(0);
  p.offset.y = -0.3f;
  p.spineLean = 10;
  p.leftLeg = {60, 15, 0, 70, 0};
  p.rightArm = {60, 14, 0, 40, 0};
  return p;
}

// Seated, the open door on the player's left.
HumanPose ReachingForDoor() {
  HumanPose p = SeatedPose(0);
  p.chestTurn = 15;
  p.headTurn = 20;
  p.leftArm = {50, 45, 0, 20, 0};
  return p;
}

HumanPose PullingDoorTo() {
  HumanPose p = SeatedPose(0);
  p.chestTurn = 8;
  p.headTurn = 10;
  p.leftArm = {45, 15, 0, 70, 0};
  return p;
}

HumanPose PushingDoorOut() {
  HumanPose p = SeatedPose(0);
  p.chestTurn = 10;
  p.headTurn = 15;
  p.leftArm = {50, 40, 0, 25, 0};
  return p;
}

HumanPose SwingingLegsOut() {
  HumanPose p = SeatedPose(0);
  p.offset.y = -0.3f;
  p.pelvisTurn = 25;
  p.leftLeg = {70, 20, 0, 60, 0};
  p.leftArm = {35, 35, 0, 20, 0};
  return p;
}

HumanPose RisingOut() {
  HumanPose p = CrouchedPose(0.4f);
  p.offset.y = -0.1f;
  p.headLean = 10;
  p.rightArm = {50, 25, 0, 40, 0};
  return p;
}

HumanPose PushingDoorShut() {
  HumanPose p = StandingPose();
  p.spineLean = 5;
  p.chestTurn = -15;
  p.headTurn = -15;
  p.rightArm = {55, 45, 0, 10, 0};
  return p;
}

HumanPose Tucked() {
  HumanPose p = CrouchedPose(0.55f);
  p.leftArm = {70, 30, 0, 40, 0};
  p.rightArm = {70, 30, 0, 40, 0};
  return p;
}

// Astride the saddle, hands reaching for the bars: where the ride's own clip takes over.
HumanPose Astride() {
  HumanPose p = StandingPose();
  p.offset.y = -0.3f;
  p.spineLean = 14;
  p.chestLean = 12;
  p.headLean = -18;
  p.leftLeg = {62, 10, 0, 80, 0};
  p.rightLeg = {62, 10, 0, 80, 0};
  p.leftArm = {62, 10, 0, 25, 0};
  p.rightArm = {62, 10, 0, 25, 0};
  return p;
}

// Standing at the bike's left, the right leg swung high over the saddle.
HumanPose LegOver() {
  HumanPose p = StandingPose();
  p.offset = {0.12f, -0.08f, 0};
  p.spineLean = 20;
  p.chestTilt = -6;
  p.rightLeg = {70, 45, 0, 60, 0};
  p.leftLeg.bend = 15;
  p.leftArm = {60, 10, 0, 30, 0};
  p.rightArm = {60, 10, 0, 30, 0};
  return p;
}

using Keys = std::vector<std::pair<float, HumanPose>>;

HumanClipDef Clip(std::string_view state, float length, bool grounded, Keys keys) {
  return {state, length, false, grounded, EasedKeys(std::move(keys))};
}

}  // namespace

std::vector<HumanClipDef> WithSeatClips(std::vector<HumanClipDef> defs) {
  const HumanPose seated = SeatedPose(0);  // the first pose of the "Drive Car" loop
  const HumanPose stand = StandingPose();
  // The seat moves the player from the door into the seat between the climb's marks 0.3 and 1.2,
  // and back out between 0.3 and 1.2 of the way out: the body keys follow that.
  defs.push_back(
      Clip(CarStepState(PlayerCarStatus::OpenDoor), kOpenDoor, false,
           {{0, stand}, {0.35f, ReachingForHandle()}, {0.7f, PullingDoorOpen()}, {1, HoldingDoor()}}));
  defs.push_back(Clip(CarStepState(PlayerCarStatus::inCar), kGetIn, false,
                      {{0, HoldingDoor()}, {0.3f, Ducking()}, {0.6f, HalfIn()}, {0.85f, seated}}));
  defs.push_back(Clip(CarStepState(PlayerCarStatus::RollDoor), kCloseDoor, false,
                      {{0, seated}, {0.3f, ReachingForDoor()}, {0.65f, PullingDoorTo()}, {1, seated}}));
  defs.push_back(Clip(CarStepState(PlayerCarStatus::OutCar), kGetOut, false,
                      {{0, seated},
                       {0.2f, PushingDoorOut()},
                       {0.45f, SwingingLegsOut()},
                       {0.75f, RisingOut()},
                       {1, HoldingDoor()}}));
  defs.push_back(Clip(CarStepState(PlayerCarStatus::CloseDoor), kShutDoor, false,
                      {{0, HoldingDoor()}, {0.35f, PushingDoorShut()}, {0.65f, stand}, {1, stand}}));
  // Out of a fast car the player is already on the street: tucked, landing, up again.
  defs.push_back(
      Clip(game::kJumpOutState, kJumpOut, true, {{0, Tucked()}, {0.4f, CrouchedPose(0.7f)}, {1, stand}}));
  defs.push_back(Clip(BikeStepState(PlayerBikeStatus::GettingOn), kGetOnBike, false,
                      {{0, stand}, {0.4f, LegOver()}, {0.8f, Astride()}, {1, Astride()}}));
  defs.push_back(Clip(BikeStepState(PlayerBikeStatus::GettingOff), kGetOffBike, false,
                      {{0, Astride()}, {0.35f, LegOver()}, {0.75f, stand}, {1, stand}}));
  return defs;
}

void AddSeatTransitions(engine::AnimatorLayerDef& base) {
  auto state = [&](std::string_view name) -> engine::AnimatorStateDef* {
    for (auto& s : base.states) {
      if (s.name == name) return &s;
    }
    return nullptr;
  };
  // Getting in, a seat that lets go (a scene ending, a reset) leaves nobody frozen half in.
  for (PlayerCarStatus step : {PlayerCarStatus::OpenDoor, PlayerCarStatus::inCar, PlayerCarStatus::RollDoor,
                               PlayerCarStatus::OutCar}) {
    if (auto* s = state(CarStepState(step))) s->AddTransition("Idle", 0.2f).IfNot("DriveCar");
  }
  if (auto* s = state(BikeStepState(PlayerBikeStatus::GettingOn)))
    s->AddTransition("Idle", 0.2f).IfNot("DriveBike");
  // The seat lets go early in these (the player already stands): the clip plays out unless they
  // walk off first.
  for (std::string_view name : {CarStepState(PlayerCarStatus::CloseDoor),
                                BikeStepState(PlayerBikeStatus::GettingOff), game::kJumpOutState}) {
    engine::AnimatorStateDef* s = state(name);
    if (!s) continue;
    s->AddTransition("Idle", 0.2f).ExitTime(1.0f);
    s->AddTransition("Walk", 0.2f).Greater("Forward", kWalkingSpeed);
  }
}

}  // namespace content::people
