#include "content/people/HumanAnimator.h"

#include <initializer_list>

#include "content/people/HumanClips.h"
#include "content/people/SeatClips.h"

namespace content::people {

namespace {

using engine::AnimatorLayerDef;

// Ground speeds (m/s) at which the gait changes; each way back sits a little lower so a person
// running at the threshold does not flicker between two clips.
constexpr float kWalkFrom = 0.3f, kRunFrom = 3.0f, kSprintFrom = 6.0f, kHysteresis = 0.4f;

engine::AnimatorStateDef& State(AnimatorLayerDef& layer, std::string_view name) {
  for (auto& s : layer.states) {
    if (s.name == name) return s;
  }
  return layer.states.front();
}

std::shared_ptr<engine::AnimatorController> Make() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Human";
  c->AddFloat("Forward")
      .AddFloat("CarStatus")
      .AddFloat("BikeStatus")
      .AddBool("OnGround", true)
      .AddBool("DriveCar")
      .AddBool("DriveBike")
      .AddBool("Call");
  c->AddInt("Aim").AddTrigger("Jump").AddTrigger("Fire").AddTrigger("Melee").AddTrigger("Hit");
  c->AddBool("Knock").AddBool("Rope").AddBool("Flying").AddBool("Parachute");
  // The jetpack's phase: 0 while it flies, 2 once it is switched off.
  c->AddFloat("FlyingStatus");
  // Written by the free-play controller on every get-in and get-out. No state answers them: there
  // is no water to swim in, and a fast exit's tumble is the seat's to play.
  c->AddBool("WaterCollusion").AddBool("HighSpeed").AddBool("SlowSpeed");
  // The HUD marks a player left alone behind a full-screen menu; the phone marks a call going out.
  c->AddBool("BackEnd").AddBool("Calling");
  AnimatorLayerDef& base = c->AddLayer("Base", 1.0f, /*ikPass=*/true);
  base.defaultState = "Idle";
  for (const HumanClipDef& def : HumanClipDefs()) base.AddState(std::string(def.state), def.length, def.loop);

  auto from = [&](std::initializer_list<const char*> states, const char* to, float blend) {
    std::vector<engine::AnimatorTransition*> made;
    for (const char* s : states) made.push_back(&State(base, s).AddTransition(to, blend));
    return made;
  };
  const auto onFoot = {"Idle", "Walk", "Run", "Sprint"};
  State(base, "Idle").AddTransition("Walk", 0.2f).Greater("Forward", kWalkFrom);
  State(base, "Walk").AddTransition("Idle", 0.25f).Less("Forward", kWalkFrom - 0.1f);
  State(base, "Walk").AddTransition("Run", 0.2f).Greater("Forward", kRunFrom);
  State(base, "Run").AddTransition("Walk", 0.25f).Less("Forward", kRunFrom - kHysteresis);
  State(base, "Run").AddTransition("Sprint", 0.2f).Greater("Forward", kSprintFrom);
  State(base, "Sprint").AddTransition("Run", 0.25f).Less("Forward", kSprintFrom - kHysteresis);

  for (auto* t : from(onFoot, "Jump", 0.1f)) t->If("Jump");
  for (auto* t : from(onFoot, "Fall", 0.2f)) t->IfNot("OnGround");
  State(base, "Jump").AddTransition("Fall", 0.2f).ExitTime(1.0f);
  State(base, "Fall").AddTransition("Land", 0.1f).If("OnGround");
  State(base, "Land").AddTransition("Idle", 0.2f).ExitTime(1.0f);

  for (auto* t : from({"Idle", "Walk"}, "Phone", 0.3f)) t->If("Call");
  State(base, "Phone").AddTransition("Idle", 0.3f).IfNot("Call");
  State(base, "MobileTap").AddTransition("MobileOn", 0.1f).ExitTime(1.0f);
  State(base, "MobileOff").AddTransition("Idle", 0.2f).ExitTime(1.0f);
  State(base, "Grab And Slam").AddTransition("Fall", 0.2f).ExitTime(1.0f);
  for (auto* t : from({"Idle", "Walk"}, "Melee", 0.1f)) t->If("Melee");
  State(base, "Melee").AddTransition("Idle", 0.2f).ExitTime(1.0f);

  for (auto* t : from(onFoot, "Aim Pistol", 0.15f)) t->Equals("Aim", 1);
  for (auto* t : from(onFoot, "Aim Rifle", 0.2f)) t->Equals("Aim", 2);
  for (const char* aim : {"Aim Pistol", "Aim Rifle"})
    State(base, aim).AddTransition("Idle", 0.2f).Equals("Aim", 0);
  State(base, "Aim Pistol").AddTransition("Aim Rifle", 0.2f).Equals("Aim", 2);
  State(base, "Aim Rifle").AddTransition("Aim Pistol", 0.2f).Equals("Aim", 1);
  State(base, "Aim Pistol").AddTransition("Fire Pistol", 0.02f).If("Fire");
  State(base, "Aim Rifle").AddTransition("Fire Rifle", 0.02f).If("Fire");
  State(base, "Fire Pistol").AddTransition("Aim Pistol", 0.05f).ExitTime(1.0f);
  State(base, "Fire Rifle").AddTransition("Aim Rifle", 0.05f).ExitTime(1.0f);

  // Seats, ropes and flying take over from anything; leaving them goes back on foot or falls.
  // A seated driver or rider; the player's way on and off plays its own states, told by the status.
  base.AddAnyStateTransition("Drive Car", 0.25f).If("DriveCar").Less("CarStatus", 0.5f);
  base.AddAnyStateTransition("Drive Bike", 0.25f).If("DriveBike").Less("BikeStatus", 0.5f);
  State(base, "Drive Car").AddTransition("Idle", 0.25f).IfNot("DriveCar");
  State(base, "Drive Bike").AddTransition("Idle", 0.25f).IfNot("DriveBike");
  AddSeatTransitions(base);
  base.AddAnyStateTransition("Rope Hang", 0.2f).If("Rope");
  State(base, "Rope Hang").AddTransition("Fall", 0.2f).IfNot("Rope");
  base.AddAnyStateTransition("JetPack", 0.3f).If("Flying");
  State(base, "JetPack").AddTransition("Fall", 0.3f).IfNot("Flying");
  // The jetpack plays "Free Flying" straight away; switched off, the pilot drops and lands.
  State(base, "Free Flying").AddTransition("Fall", 0.3f).Greater("FlyingStatus", 1);
  base.AddAnyStateTransition("Parachute", 0.3f).If("Parachute");
  State(base, "Parachute").AddTransition("Fall", 0.3f).IfNot("Parachute");

  base.AddAnyStateTransition("Fall Down", 0.15f).If("Knock");
  State(base, "Fall Down").AddTransition("Get Up", 0.2f).ExitTime(1.0f).IfNot("Knock");
  State(base, "Get Up").AddTransition("Idle", 0.2f).ExitTime(1.0f);
  base.AddAnyStateTransition("Hit", 0.05f).If("Hit");
  State(base, "Hit").AddTransition("Idle", 0.15f).ExitTime(1.0f);
  return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> HumanAnimator() {
  static const std::shared_ptr<const engine::AnimatorController> controller = Make();
  return controller;
}

}  // namespace content::people
