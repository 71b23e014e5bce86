/*
 * Tests the vehicle panel: browsing, buying with gold, unlocking by video, storing the selection
 * and the timed messages. The fixture builds a panel from a list of prices and video counts, and
 * the tests call the panel's button methods directly. Results are read back from the stored
 * preferences, the texts and the active states. Preferences outlast a panel within one test, so
 * destroying a panel and opening another imitates a later visit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/selection/CarSelection.h"
#include "game/state/PrefKeys.h"

using engine::Prefs;
using game::CarSelection;
namespace keys = game::keys;

namespace {

struct CarSpec {
  double price;
  int videos;
};

// A vehicle panel with plain objects for its cars and texts, and a message box.
class Cars : public ::testing::Test {
 protected:
  // Builds a panel whose cars all start hidden, wires up the widgets the tests need and steps once
  // so that it starts up. Preferences meant to affect that startup have to be set before this
  // call.
  CarSelection* Open(const std::vector<CarSpec>& cars) {
    engine::GameObject* root = engine::GameObject::Create("PlayerSelection");
    auto* p = root->AddComponent<CarSelection>();
    for (size_t i = 0; i < cars.size(); ++i) {
      game::_StoreElementProperties e;
      e._Name = "Car" + std::to_string(i);
      e._PriceGold = cars[i].price;
      e._AdsToUnlock = cars[i].videos;
      e._Element = engine::GameObject::Create(e._Name, &root->transform());
      e._Element->SetActive(false);
      e.Acceleration = 0.8f;
      e.Handling = 0.5f;
      e.Topspeed = 1.0f;
      p->StoreElements.push_back(e);
    }
    auto text = [&](const char* name) {
      return engine::GameObject::Create(name, &root->transform())->AddComponent<engine::Text>();
    };
    p->_NameText = text("Name");
    p->_PriceTextGold = text("Price");
    p->WatchVideoText = text("WatchText");
    p->WatchVideoBtn = engine::GameObject::Create("WatchVideo", &root->transform());
    engine::GameObject* box = engine::GameObject::Create("Dialogue", &root->transform());
    engine::GameObject::Create("Text", &box->transform())->AddComponent<engine::Text>();
    box->SetActive(false);
    p->_DialoguePanel = box;
    p->acceleration = engine::GameObject::Create("Acc", &root->transform())->AddComponent<engine::Image>();
    p->uI = engine::GameObject::Create("UI", &root->transform());
    h.Step();
    return p;
  }
  // Gives an empty string while the box is hidden, so one comparison can check either the wording
  // or that the message has gone.
  std::string Message(CarSelection& p) {
    if (!p._DialoguePanel->activeSelf()) return {};
    return p._DialoguePanel->GetComponentInChildren<engine::Text>(true)->text;
  }
  engine::Harness h;
};

TEST_F(Cars, FirstVisitOwnsCarZeroOnlyAndLaterVisitsKeepTheLocks) {
  CarSelection* p = Open({{0, 0}, {100, 2}, {200, 3}, {300, 4}});
  EXPECT_TRUE(h.log().Has("Inventory Started "));
  EXPECT_EQ(CarSelection::Instance(), p);
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(0), -1), 1);
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(2), -1), 0);
  EXPECT_FALSE(Prefs::HasKey(keys::CarLock(3)));  // the last one is never written, and reads locked
  EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 0);
  EXPECT_FALSE(p->isBuy);
  EXPECT_TRUE(p->StoreElements[0]._Element->activeSelf());

  // Stands in for a player who owns car 2 and has selected it. Reopening must keep both values
  // instead of applying the first-visit defaults again.
  Prefs::SetInt(keys::CarLock(2), 1);
  Prefs::SetInt(keys::SelectedCar, 2);
  engine::Destroy(&p->gameObject());
  h.Step();
  Open({{0, 0}, {100, 2}, {200, 3}, {300, 4}});
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(2), -1), 1);
  EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 2);
}

TEST_F(Cars, BuyingLeavesTheRoundedBalanceAndDoesNotSelect) {
  struct Case {
    int gold;
    double price;
    int left;
  };
  // Balances ending in a half go to the even neighbour: 5 - 2.5 = 2.5 leaves 2, 6 - 2.5 = 3.5
  // leaves 4, 1000 - 0.5 = 999.5 leaves 1000 and 7 - 6.5 = 0.5 leaves 0.
  const Case cases[] = {{500, 500, 0}, {5, 2.5, 2}, {6, 2.5, 4}, {1000, 0.5, 1000}, {7, 6.5, 0}};
  for (const Case& c : cases) {
    Prefs::SetInt(keys::TotalGold, c.gold);
    // Earlier rounds leave car 1 owned and selected, so both keys are reset before the next panel
    // reads them.
    Prefs::SetInt(keys::CarLock(1), 0);
    Prefs::SetInt(keys::SelectedCar, 0);
    CarSelection* p = Open({{0, 0}, {c.price, 3}});
    p->Next();
    ASSERT_TRUE(p->isBuy);
    // The same method has two meanings: on a locked car it buys, and on an owned one it selects.
    // That is why the selection is still 0 after this call and becomes 1 only after the second.
    p->Buy();
    EXPECT_EQ(Prefs::GetInt(keys::TotalGold, -1), c.left) << c.gold << " - " << c.price;
    EXPECT_EQ(Prefs::GetInt(keys::CarLock(1), 0), 1);
    EXPECT_EQ(Prefs::GetInt(keys::ACarUnLocked, 0), 1);
    EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 0);
    EXPECT_EQ(Message(*p), "Purchased Sucessfully");
    EXPECT_FALSE(p->isBuy);
    p->Buy();  // now the select button
    EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 1);
    engine::Destroy(&p->gameObject());
    h.Step();
  }
}

TEST_F(Cars, HalvesRoundToTheEvenNeighbour) {
  // Only exact halves follow the even rule, on both sides of zero: -1.5 gives -2. Values slightly
  // off a half, such as 2.4999 and 2.5001, go to the nearest integer.
  const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},    {-0.5, 0},
                                          {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (auto [gold, rounded] : cases) EXPECT_EQ(game::RoundedGold(gold), rounded) << gold;
}

TEST_F(Cars, ShortOfGoldChangesNothingAndSchedulesTheStore) {
  h.RegisterEmptyTemplate("Menus/Store");
  // One coin below the price of 100, the closest balance that must still be refused.
  Prefs::SetInt(keys::TotalGold, 99);
  CarSelection* p = Open({{0, 0}, {100, 2}});
  p->Next();
  p->Buy();
  EXPECT_EQ(Message(*p), "Not Enough Coins!");
  EXPECT_EQ(Prefs::GetInt(keys::TotalGold, -1), 99);
  // Car 1 is the last of the two, and startup never writes the last car's lock. The key can
  // therefore exist only if the refused purchase wrote it.
  EXPECT_FALSE(Prefs::HasKey(keys::CarLock(1)));
  EXPECT_FALSE(Prefs::HasKey(keys::ACarUnLocked));
  // The store is due between 0.9 s and 1.1 s after the refusal. The message box has its own longer
  // timer and is checked at 2.1 s.
  h.StepGameSeconds(0.9);
  EXPECT_FALSE(h.Requested("Menus/Store"));
  h.StepGameSeconds(0.2);
  EXPECT_TRUE(h.Requested("Menus/Store"));
  h.StepGameSeconds(1.0);
  EXPECT_EQ(Message(*p), "");  // the box goes after its 2 s
}

TEST_F(Cars, BrowsingWrapsBothWaysAndOneCarWrapsOntoItself) {
  CarSelection* p = Open({{0, 0}, {1, 1}, {2, 1}});
  p->Previous();
  EXPECT_EQ(p->Index, 2);
  EXPECT_FALSE(p->StoreElements[0]._Element->activeSelf());
  EXPECT_TRUE(p->StoreElements[2]._Element->activeSelf());
  p->Next();
  EXPECT_EQ(p->Index, 0);
  engine::Destroy(&p->gameObject());
  h.Step();

  CarSelection* one = Open({{0, 0}});
  // With one car the old and the new index are the same. Showing the new car before hiding the old
  // one would leave nothing visible, which is why the active state is checked after every move.
  for (int i = 0; i < 3; ++i) {
    one->Next();
    EXPECT_EQ(one->Index, 0);
    EXPECT_TRUE(one->StoreElements[0]._Element->activeSelf());
    one->Previous();
    EXPECT_EQ(one->Index, 0);
    EXPECT_TRUE(one->StoreElements[0]._Element->activeSelf());
  }
}

TEST_F(Cars, VideosUnlockAtTheirCountAndZeroUnlocksOnTheFirst) {
  // Car 1 needs 0 videos and car 2 needs 2. The text shows "0/0" but car 1 stays locked until a
  // first video is watched; car 2 goes to "1/2" and keeps its price, then unlocks on the second.
  CarSelection* p = Open({{0, 0}, {900, 0}, {900, 2}});
  p->Next();
  EXPECT_EQ(p->WatchVideoText->text, "0/0     TRY THIS CAR  ");
  p->CarRewardWatchVideo();
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(1), 0), 1);
  EXPECT_EQ(Message(*p), "Congratulation you have unlocked Car1");
  EXPECT_FALSE(p->WatchVideoBtn->activeSelf());

  p->Next();
  p->CarRewardWatchVideo();
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(2), 0), 0);
  EXPECT_EQ(p->WatchVideoText->text, "1/2     TRY THIS CAR  ");
  EXPECT_EQ(p->_PriceTextGold->text, "900");
  p->CarRewardWatchVideo();
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(2), 0), 1);
  EXPECT_EQ(p->_PriceTextGold->text, "");
  EXPECT_FALSE(Prefs::HasKey(keys::TotalGold));  // videos cost nothing
}

TEST_F(Cars, PlayStoresTheShownCarEvenWhenLocked) {
  h.RegisterEmptyTemplate("Menus/ModeMenu");
  CarSelection* p = Open({{0, 0}, {100, 2}});
  p->Next();
  ASSERT_TRUE(p->isBuy);
  p->Play();
  EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 1);
  // The mode menu is requested between 5.9 s and 6.1 s after Play, while the selection above is
  // stored at once.
  h.StepGameSeconds(5.9);
  EXPECT_FALSE(h.Requested("Menus/ModeMenu"));
  h.StepGameSeconds(0.2);
  EXPECT_TRUE(h.Requested("Menus/ModeMenu"));
  h.Step();
  // Once the menu has replaced this scene, the static instance must be null and not point at a
  // destroyed panel.
  EXPECT_EQ(CarSelection::Instance(), nullptr);
}

TEST_F(Cars, BarsGrowInHalfASecondAgainForEveryCarAndTheControlsHideWhileHeld) {
  CarSelection* p = Open({{0, 0}, {1, 1}});
  h.StepGameSeconds(0.25);
  // Halfway through the half-second growth the bar is at half of its 0.8 target, so 0.4. The
  // tolerance allows for the time a frame takes.
  EXPECT_NEAR(p->acceleration->fillAmount(), 0.4f, 0.05f);
  h.StepGameSeconds(0.5);
  EXPECT_FLOAT_EQ(p->acceleration->fillAmount(), 0.8f);
  p->Next();
  h.Step();
  // Both cars have the same 0.8 target, so a value below 0.1 shows that the bar restarted from
  // empty instead of staying full.
  EXPECT_LT(p->acceleration->fillAmount(), 0.1f);

  p->PointerDown();
  h.StepGameSeconds(0.05);
  EXPECT_FALSE(p->uI->activeSelf());
  p->PointerUP();
  h.StepGameSeconds(0.05);
  EXPECT_TRUE(p->uI->activeSelf());
}

TEST_F(Cars, TryingAWeaponWritesItsKeyAndTheCashVideoMessageReplacesOthers) {
  CarSelection* p = Open({{0, 0}});
  p->TryFreeWithVideo(4);
  EXPECT_EQ(Prefs::GetInt(keys::PrimaryWeapon(4), 0), 1);
  p->AdnotReadyDialoge();
  EXPECT_EQ(Message(*p), "REWARDED AD NOT LOADED, PLEASE CHECK YOUR INTERNET CONNECTION, TRY AGAIN");
  h.StepGameSeconds(1.5);
  p->AddCashWatchVideo();  // stops the earlier message's timer, so this one gets its full 2 s
  h.StepGameSeconds(1.0);
  // 2.5 s after the first message, whose own timer would have hidden the box at 2 s.
  EXPECT_EQ(Message(*p), "Watch to Get Cash");
  h.StepGameSeconds(1.1);
  EXPECT_EQ(Message(*p), "");
}

}  // namespace
