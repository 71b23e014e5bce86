#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "game/phone/CellPhoneHandler.h"
#include "game/police/AIContollerPolice.h"
#include "game/police/GameController.h"
#include "kit/flight/HelicopterController.h"
#include "kit/traffic/TrafficBudget.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using engine::uitest::ClickButton;
using engine::uitest::ReadText;
using freeplay_test::FreePlayGame;
using game::CellPhoneHandler;

// Free play on foot with the phone out.
struct Phone : FreePlayGame {
  Phone() {
    EXPECT_TRUE(ClickButton("SetSwitchValueOnce1"));  // a first play asks for the steering first
    EXPECT_TRUE(LeaveStartCar());
    h().Step(2);
    Open();
  }
  void Open() {
    EXPECT_TRUE(ClickButton("MobileButton"));
    gm().MobileButton->interactable = true;  // the 1.5 s hold-off is the controller's, tested there
  }
  CellPhoneHandler& phone() { return *engine::GameObject::FindObjectOfType<CellPhoneHandler>(true); }
  void Dial(const std::string& digits) {
    for (char d : digits) {
      const std::string key = std::string("TypeNumber") + d;
      EXPECT_TRUE(ClickButton(key)) << engine::uitest::WhyNotClickable(key);
    }
  }
  std::string Number() { return ReadText("PhoneNumberText").value_or("?"); }
  bool CanCall() { return engine::uitest::WhyNotClickable("CallButton").empty(); }
};

TEST(CellPhoneHandlerTest, DialsAtMostFourDigitsAndCallsOnlyAfterOne) {
  Phone p;
  EXPECT_EQ(p.Number(), "Enter Number");
  EXPECT_FALSE(p.CanCall());
  p.Dial("1");
  EXPECT_TRUE(p.CanCall());
  p.Dial("2345");
  EXPECT_EQ(p.Number(), "1234");
  EXPECT_TRUE(p.phone().lastNumberEntered);
  ASSERT_TRUE(ClickButton("CallButton"));
  EXPECT_FALSE(p.CanCall()) << "again only after a new digit";
}

// The clear key on the number takes three digits or more; at two it leaves them.
TEST(CellPhoneHandlerTest, EraseDocClearsFromThreeDigits) {
  for (const auto& [digits, after] : {std::pair{"12", "12"}, std::pair{"123", "Enter Number"}}) {
    Phone p;
    p.Dial(digits);
    ASSERT_TRUE(ClickButton("EraseDoc"));
    EXPECT_EQ(p.Number(), after) << digits;
  }
}

// A number nobody listed still plays the call: two seconds of waiting, then the phone goes away
// and the field shows the prompt. A listed one brings its car beside the player.
TEST(CellPhoneHandlerTest, ACallWaitsTwoSecondsAndBringsWhatIsListed) {
  for (const auto& [number, brings] : {std::pair{"1234", ""}, std::pair{"1111", "SportsCar(Clone)"}}) {
    Phone p;
    p.Dial(number);
    ASSERT_TRUE(ClickButton("CallButton"));
    EXPECT_EQ(ReadText("WaitText"), "Please Wait we are processing your call....");
    p.h().StepGameSeconds(1.9);
    EXPECT_TRUE(p.Shown("mobile")) << number;
    EXPECT_EQ(p.Number(), number);
    p.h().StepGameSeconds(0.2);
    EXPECT_FALSE(p.Shown("mobile")) << number;
    EXPECT_FALSE(p.Shown("WaitText"));
    EXPECT_TRUE(p.Shown("GunHandler"));
    EXPECT_EQ(p.phone().phoneNumberText->text, "Enter Number");
    if (*brings == '\0') continue;
    engine::GameObject* car = p.h().Find(brings);
    ASSERT_NE(car, nullptr) << number;
    EXPECT_LT(glm::distance(car->transform().position(), p.player().transform().position()), 12) << number;
  }
}

// 6040 calls the police off at once and removes them a second later: both police car kinds, the
// officers, the stars and the counters.
TEST(CellPhoneHandlerTest, SixtyFortyRemovesThePoliceASecondLater) {
  Phone p;
  auto budget = std::make_shared<kit::FixedTrafficBudget>();
  budget->vehicleCap = budget->humanCap = 4;
  budget->liveVehicles = budget->liveHumans = 2;
  budget->humans = {"Police/Officer"};
  int counters = 7;
  p.phone().police.stopSpawning = [budget] {
    budget->vehicleCap = budget->humanCap = budget->liveVehicles = budget->liveHumans = 0;
    budget->humans.clear();
  };
  p.phone().police.resetCounters = [&counters] { counters = 0; };
  for (const auto& star : p.phone().police.Star) star->SetActive(true);
  for (const char* name : {"PoliceVehicleSimple(Clone)", "PoliceVehicleSUV(Clone)"})
    engine::GameObject::Create(name);
  engine::GameObject::Create("Officer")->SetTag("Police");
  engine::GameObject::Create("TrafficCar");

  p.Dial("6040");
  ASSERT_TRUE(ClickButton("CallButton"));
  EXPECT_EQ(budget->maxHumans() + budget->maxVehicles() + budget->currentVehicles(), 0);
  EXPECT_TRUE(budget->humanTemplates().empty());
  p.h().StepGameSeconds(0.9);
  EXPECT_NE(p.h().Find("PoliceVehicleSUV(Clone)"), nullptr);
  p.h().StepGameSeconds(0.2);
  EXPECT_EQ(p.h().Find("PoliceVehicleSimple(Clone)"), nullptr);
  EXPECT_EQ(p.h().Find("PoliceVehicleSUV(Clone)"), nullptr);
  EXPECT_EQ(p.h().Find("Officer"), nullptr);
  EXPECT_NE(p.h().Find("TrafficCar"), nullptr);
  for (const auto& star : p.phone().police.Star) EXPECT_FALSE(star->activeSelf());
  EXPECT_EQ(counters, 0);
  EXPECT_EQ(p.game.log().Count("Police Destroyed"), 1);
  EXPECT_EQ(p.game.log().Count("Police Destroyed1"), 2);
}

// In free play the call reaches the scene's own police: the wanted level's stars, its counters
// and the budget its spawner reads.
TEST(CellPhoneHandlerTest, SixtyFortyCallsOffTheScenesPolice) {
  Phone p;
  auto* wanted = game::GameController::Instance();
  auto* budget = game::AIContollerPolice::Instance();
  ASSERT_TRUE(wanted && budget);
  wanted->PoliceHit();
  ASSERT_GT(wanted->starsShown(), 0);
  ASSERT_EQ(wanted->Star[0].get(), p.phone().police.Star[0].get()) << "one set of stars on the HUD";
  p.Dial("6040");
  ASSERT_TRUE(ClickButton("CallButton"));
  EXPECT_EQ(budget->maxHumans + budget->maxVehicles, 0);
  p.h().StepGameSeconds(1.1);
  EXPECT_EQ(wanted->starsShown(), 0);
  EXPECT_EQ(wanted->counter + wanted->policeCounter, 0);
  EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Police").empty());
}

// 4707 sends the helicopter away; the landing pad, tagged alike, stays.
TEST(CellPhoneHandlerTest, FortySevenOhSevenRemovesTheHelicopter) {
  Phone p;
  ASSERT_NE(engine::GameObject::FindObjectOfType<kit::HelicopterController>(), nullptr);
  p.Dial("4707");
  ASSERT_TRUE(ClickButton("CallButton"));
  p.h().Step();
  EXPECT_EQ(engine::GameObject::FindObjectOfType<kit::HelicopterController>(), nullptr);
  EXPECT_NE(p.h().Find("HelicopterPad"), nullptr);
}

// Every second opening and every second call show an interstitial.
TEST(CellPhoneHandlerTest, EverySecondOpeningAndCallShowsAnInterstitial) {
  Phone p;  // opening 1
  std::array<int, 3> calls{};
  for (int& seen : calls) {
    p.Dial("9");
    EXPECT_TRUE(ClickButton("CallButton"));
    seen = p.Interstitials();
    p.h().StepGameSeconds(2.1);
    p.Open();
  }
  // The second call, and the second and fourth openings (after the calls), counted one each.
  EXPECT_EQ(calls, (std::array<int, 3>{0, 2, 2}));
  EXPECT_EQ(p.Interstitials(), 3);
}

// The jetpack button orders the jetpack a second later and puts the phone away.
TEST(CellPhoneHandlerTest, JetpackOrderArrivesASecondLater) {
  Phone p;
  ASSERT_TRUE(ClickButton("JetPackCall"));
  EXPECT_EQ(ReadText("WaitText"), "Please wait we are processing on your request....");
  p.h().StepGameSeconds(0.9);
  EXPECT_FALSE(p.gm().bJetPackOn);
  p.h().StepGameSeconds(0.2);
  EXPECT_TRUE(p.gm().bJetPackOn);
  EXPECT_FALSE(p.Shown("mobile"));
  EXPECT_EQ(p.game.log().Count("jet1"), 1);
}

// Indoors (the call key switched off by the building) a tap reaches the refusal, and the phone
// goes away a second and a half later.
TEST(CellPhoneHandlerTest, IndoorsThePhoneRefusesToCall) {
  Phone p;
  EXPECT_FALSE(p.Shown("InHome")) << "outdoors the call key is there";
  p.phone().CallButton->SetEnabled(false);
  p.h().Step();
  ASSERT_TRUE(ClickButton("InHome"));
  EXPECT_EQ(ReadText("WaitText"), "Please Go Out from home and than Call....");
  p.h().StepGameSeconds(1.4);
  EXPECT_TRUE(p.Shown("mobile"));
  p.h().StepGameSeconds(0.2);
  EXPECT_FALSE(p.Shown("mobile"));
  EXPECT_EQ(p.phone().temp, 0);
}

}  // namespace
