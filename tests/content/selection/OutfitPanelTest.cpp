/*
 * Drives the outfit selection panel through its buttons and checks what ends up in the stored
 * preferences, on the panel and on the dressed model. The fixture starts in the main menu, and its
 * helpers open the panel, press items and look up rows of the shipped outfit table, so most tests
 * need no fixed item number. Preferences are the state shared between visits: opening the panel
 * resets the chosen outfit there but keeps unlocks and video counts. A separate test at the end
 * runs with a working ad network to cover the way from the watch button to the counter.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/people/DressedCharacter.h"
#include "content/people/OutfitItems.h"
#include "content/selection/OutfitPanel.h"
#include "content/selection/SelectionTables.h"
#include "engine/core/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "game/ads/AdsManager.h"
#include "game/menus/EconomyHandler.h"
#include "game/selection/Custmization.h"
#include "game/selection/PlayerSelection.h"
#include "game/state/DefaultUnlocks.h"
#include "game/state/PrefKeys.h"
#include "kit/ads_sdk/AdTypes.h"
#include "tests/support/GameFixture.h"

using engine::Prefs;
using game::OutfitCategory;
using game::PlayerSelection;
namespace keys = game::keys;
namespace sel = content::selection;

namespace {

class OutfitPanel : public ::testing::Test {
 protected:
  static testing_support::GameFixtureOptions InMenu() {
    testing_support::GameFixtureOptions o;
    o.startScene = "MainMenu";
    return o;
  }
  // Steps once after the destroy calls, so the old panels are gone before the new one is made, and
  // twice afterwards so the panel can start up. To open it a second time in one test, destroy the
  // first panel and step, or two would exist at once.
  PlayerSelection* Open() {
    // The panel replaces whatever menu panel is up, as the swap that opens it would.
    for (const char* other : {"MainMenu(Clone)", "ModeMenu(Clone)", "Store(Clone)", "DailyRewardMenu(Clone)"})
      if (engine::GameObject* go = engine::GameObject::Find(other)) engine::Destroy(go);
    h.Step();
    engine::Instantiate(engine::Resources::Load(sel::kOutfitPanelPath));
    h.Step(2);
    return PlayerSelection::Instance();
  }
  // Presses an item as a player does: its category's tab, then the item (or the lock over it).
  void Press(int item) {
    // at() throws on a bad index. A lookup that found nothing passes -1, which becomes a huge
    // size_t and ends the test here instead of reading outside the table.
    const auto& row = sel::Outfits().items.at(static_cast<size_t>(item));
    // An ASSERT in a helper leaves just the helper, so after a failed click the calling test still
    // runs on.
    ASSERT_TRUE(engine::uitest::ClickButton("ShowCategory" + std::to_string(sel::OutfitTabOf(row.category))));
    ASSERT_TRUE(engine::uitest::ClickButton("getCustmizationIndex" + std::to_string(item)));
  }
  // The first item of a category that is not free and needs this many videos.
  static int Paid(int videos) {
    // Gives -1 when no row matches. Free items are left out because they are granted when the
    // panel opens and could not show a purchase.
    const auto& items = sel::Outfits().items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].videos == videos && game::IsBuyableOutfitItem(static_cast<int>(i)))
        return static_cast<int>(i);
    return -1;
  }
  // A key that was never written reads as 0, so it counts as locked.
  static bool Unlocked(int item) { return Prefs::GetInt(keys::UnlockedCustmization(item), 0) == 1; }
  // Looks at the whole chain of parents: a button that is on but sits under a hidden panel is not
  // shown. A null button is not shown either.
  static bool Shown(engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }

  // Declared before h, which is a reference into it.
  testing_support::GameFixture game{InMenu()};
  engine::Harness& h = game.h();
};

TEST_F(OutfitPanel, OpeningResetsTheChoicesAndRegrantsTheFreeItemsButKeepsWhatWasBought) {
  // Sets up both sides of the rule: choices that must be reset, item 0 locked by hand, and item 3
  // unlocked as if it had been bought.
  Prefs::SetInt(keys::Shirt, 4);
  Prefs::SetInt(keys::Caps, 2);
  Prefs::SetInt(keys::UnlockedCustmization(0), 0);
  Prefs::SetInt(keys::UnlockedCustmization(3), 1);
  PlayerSelection* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bPPref);
  // The fallback of -1 separates a stored 0 from a key that is missing, so this proves the reset
  // was really written.
  for (const char* key : keys::kOutfitCategories) EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
  for (int i : game::kDefaultOutfitItems) EXPECT_TRUE(Unlocked(i)) << i;
  EXPECT_TRUE(Unlocked(3));
  ASSERT_EQ(p->playerCustmization.size(), 52u);
  // The lock and the button must agree with the stored unlock: a locked item shows its lock and
  // its own button does not react, an unlocked one the reverse.
  for (int i : {2, 3, 15}) {
    const auto& item = p->playerCustmization[static_cast<size_t>(i)];
    EXPECT_EQ(item.lockbtn->activeSelf(), !Unlocked(i)) << i;
    EXPECT_EQ(item.playerCustmizationSt->GetComponent<engine::Button>()->interactable, Unlocked(i)) << i;
  }
}

TEST_F(OutfitPanel, CashBuysAtExactlyThePriceAndShortCashOpensTheStoreAndChangesNothing) {
  const int item = Paid(3);
  ASSERT_GE(item, 0);
  const int price = sel::Outfits().items[static_cast<size_t>(item)].price;
  struct Case {
    int cash;
    bool bought;
    int left;
  };
  // No cash, one short of the price, and exactly the price. The last must succeed and leave 0,
  // which pins the comparison as "at least the price"; a failed purchase leaves the cash as it
  // was.
  const Case cases[] = {{0, false, 0}, {price - 1, false, price - 1}, {price, true, 0}};
  for (const Case& c : cases) {
    // Every pass sets cash and lock again, because the preferences outlive the panel destroyed at
    // the end of the pass before.
    Prefs::SetInt(keys::TotalCash, c.cash);
    Prefs::SetInt(keys::UnlockedCustmization(item), 0);
    // The request list keeps growing through the test. Remembering its length lets the search
    // below skip a store opened in an earlier pass.
    const size_t requestsBefore = h.TemplateRequests().size();
    PlayerSelection* p = Open();
    Press(item);
    EXPECT_EQ(p->ingameCash->text, std::to_string(price));
    EXPECT_TRUE(Shown(p->buyButton.get()));
    ASSERT_TRUE(engine::uitest::ClickButton("BuyItemByCash"));
    h.Step(2);
    EXPECT_EQ(Unlocked(item), c.bought) << c.cash;
    EXPECT_EQ(Prefs::GetInt(keys::TotalCash, -1), c.left) << c.cash;
    const auto& requests = h.TemplateRequests();
    const bool store = std::find(requests.begin() + static_cast<long>(requestsBefore), requests.end(),
                                 "Menus/Store") != requests.end();
    EXPECT_EQ(store, !c.bought) << c.cash;
    // Buying swaps the buy button for the select button and shows the reward flash; a refusal
    // leaves the buy button up.
    EXPECT_EQ(Shown(p->selecButton.get()), c.bought);
    EXPECT_EQ(Shown(p->buyButton.get()), !c.bought);
    EXPECT_EQ(p->adRewardPanel->activeSelf(), c.bought);
    // Removed and stepped so that the next pass gets a new panel from Open, not this one.
    engine::Destroy(&p->gameObject());
    h.Step();
  }
}

TEST_F(OutfitPanel, ThreeVideosCountOneThirdTwoThirdsThenUnlockWithTheFlash) {
  const int item = Paid(3);
  PlayerSelection* p = Open();
  Press(item);
  EXPECT_EQ(p->watchAddTxt->text, "0/3");
  EXPECT_TRUE(p->watchAddBtn->activeInHierarchy());
  for (const char* shown : {"1/3", "2/3"}) {
    // Called directly, not through the button, so counting is tested without an ad being played.
    p->CustmizationRewardWatchVideo();
    h.Step();
    EXPECT_EQ(p->watchAddTxt->text, shown);
    EXPECT_FALSE(Unlocked(item));
    EXPECT_FALSE(p->adRewardPanel->activeSelf());
  }
  // No step follows this call before the checks, so the unlock, the hidden lock and the flash must
  // all happen within it.
  p->CustmizationRewardWatchVideo();
  EXPECT_TRUE(Unlocked(item));
  EXPECT_FALSE(p->watchAddBtn->activeSelf());
  EXPECT_FALSE(p->playerCustmization[static_cast<size_t>(item)].lockbtn->activeSelf());
  EXPECT_TRUE(p->adRewardPanel->activeSelf());
  // The flash is timed in real seconds, hence StepSeconds and not StepGameSeconds as in the play
  // button's test.
  h.StepSeconds(0.85);  // real time
  EXPECT_FALSE(p->adRewardPanel->activeSelf());
  // Videos keep counting across visits, and the unlock lasts.
  engine::Destroy(&p->gameObject());
  h.Step();
  Open();
  EXPECT_TRUE(Unlocked(item));
  EXPECT_EQ(Prefs::GetInt(keys::WatchAdCustmization(item), 0), 3);
}

TEST_F(OutfitPanel, ACounterAboveTheNeededNumberNeverUnlocks) {
  const int item = Paid(3);
  // The unlock happens on reaching the needed number exactly. Starting from 5, three videos give
  // 6, 7 and 8, none of which is 3, so the text reads 8/3 and the item stays locked.
  Prefs::SetInt(keys::WatchAdCustmization(item), 5);
  PlayerSelection* p = Open();
  Press(item);
  for (int i = 0; i < 3; ++i) p->CustmizationRewardWatchVideo();
  EXPECT_EQ(p->watchAddTxt->text, "8/3");
  EXPECT_FALSE(Unlocked(item));
}

TEST_F(OutfitPanel, ACapClearsTheStoredHairAndHidesTheHairAndTheReverse) {
  const auto& items = sel::Outfits().items;
  // Finds a table row by its category and its place within that category, or gives -1, which Press
  // then refuses by throwing.
  auto find = [&](OutfitCategory c, int ci) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].category == c && items[i].categoryIndex == ci) return static_cast<int>(i);
    return -1;
  };
  PlayerSelection* p = Open();
  game::Custmization* model = game::Custmization::Instance();
  ASSERT_NE(model, nullptr);
  // Follows the two keys through three presses: hair 2 is stored, cap 1 sets hair back to 0, and
  // hair 1 sets the cap back to 0. The items pressed must be unlocked from the start, since a
  // locked one is tried on without being stored.
  Press(find(OutfitCategory::Hairs, 2));
  h.Step();
  EXPECT_EQ(Prefs::GetInt(keys::Hairs, -1), 2);
  Press(find(OutfitCategory::Caps, 1));
  h.Step();
  EXPECT_EQ(Prefs::GetInt(keys::Caps, -1), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Hairs, -1), 0);
  // Checks the model as well as the stored value, because index 0 in the preferences does not by
  // itself show that each hair object is hidden.
  for (auto& hair : model->Hairs) EXPECT_FALSE(hair->activeSelf());
  EXPECT_TRUE(p->bCCaps);
  Press(find(OutfitCategory::Hairs, 1));
  h.Step();
  EXPECT_EQ(Prefs::GetInt(keys::Hairs, -1), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Caps, -1), 0);
  for (auto& cap : model->Caps) EXPECT_FALSE(cap->activeSelf());
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Hairs), 1);
}

TEST_F(OutfitPanel, ALockedItemIsTriedOnButNeverStored) {
  const int item = Paid(2);
  const auto& row = sel::Outfits().items[static_cast<size_t>(item)];
  PlayerSelection* p = Open();
  Press(item);
  h.Step(3);
  // The piece is visible on the model while the stored choice is still the 0 written when the
  // panel opened. That gap between worn and stored is what trying on means here.
  EXPECT_TRUE(game::Custmization::Instance()
                  ->List(row.category)[static_cast<size_t>(row.categoryIndex)]
                  ->activeSelf());
  EXPECT_EQ(Prefs::GetInt(game::OutfitKey(row.category), -1), 0);
  EXPECT_TRUE(Shown(p->tryThisButton.get()));
}

TEST_F(OutfitPanel, ACharacterMadeWithoutAnyPanelWearsTheStoredOutfit) {
  // Matters for the values below: a panel would reset them to 0 as it opens, and the character
  // would then have nothing of them to wear.
  ASSERT_EQ(PlayerSelection::Instance(), nullptr);
  Prefs::SetInt(keys::Shirt, 3);
  Prefs::SetInt(keys::Pents, 7);
  Prefs::SetInt(keys::Shoes, 2);
  Prefs::SetInt(keys::Hairs, 4);
  Prefs::SetInt(keys::Glasses, 1);
  engine::GameObject* go =
      engine::Instantiate(engine::Resources::Load(content::people::kDressedCharacterTemplate));
  ASSERT_NE(go, nullptr);
  h.Step(2);
  auto* model = go->GetComponent<game::Custmization>();
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Shirts), 3);
  // Two objects of this category are on at once, so each is checked by itself instead of asking
  // for a single shown index.
  EXPECT_TRUE(model->Pents[7]->activeSelf());
  EXPECT_TRUE(model->Pents[0]->activeSelf());  // the chain belt goes over the jeans
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Shoes), 2);
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Hairs), 4);
  // No cap was stored and the character has hair, so -1 is expected: not one cap object is on.
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Caps), -1);
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Glasses), 1);
  EXPECT_EQ(model->ShownIndex(OutfitCategory::Bags), 0);  // 0: as built, no bag
  // A pair of shoes is one switch: the right shoe follows the left.
  auto* pair = model->Shoes[2]->GetComponent<content::people::OutfitPiece>();
  ASSERT_NE(pair, nullptr);
  for (auto& part : pair->parts) EXPECT_TRUE(part->activeInHierarchy());
  for (auto& part : model->Shoes[0]->GetComponent<content::people::OutfitPiece>()->parts)
    EXPECT_FALSE(part->activeInHierarchy());
  EXPECT_EQ(Prefs::GetInt(keys::Hairs, -1), 4);  // nothing written back
}

TEST_F(OutfitPanel, BackOpensTheModePanelAndPlayLoadsFreePlayAfterThreeSeconds) {
  // An empty template is enough here, since the test looks at the request for the mode panel and
  // not at its contents.
  h.RegisterEmptyTemplate("Menus/ModeMenu");
  PlayerSelection* p = Open();
  ASSERT_TRUE(engine::uitest::ClickButton("Back"));
  h.Step();
  EXPECT_TRUE(h.Requested("Menus/ModeMenu"));
  // The first panel is gone from here on, so p must not be used again and the play half opens a
  // new one.
  EXPECT_EQ(PlayerSelection::Instance(), nullptr);
  EXPECT_TRUE(h.log().Has("bPPref is off"));
  (void)p;

  Open();
  ASSERT_TRUE(engine::uitest::ClickButton("Play"));
  ASSERT_NE(game::EconomyHandler::Instance(), nullptr);
  EXPECT_TRUE(game::EconomyHandler::Instance()->loading->activeSelf());
  // Stops just short of the three seconds, then passes them: at 2.9 the scene has not changed, at
  // 3.2 it has.
  h.StepGameSeconds(2.9);
  EXPECT_NE(h.activeSceneName(), "RivexGamePlay");
  h.StepGameSeconds(0.3);
  EXPECT_EQ(h.activeSceneName(), "RivexGamePlay");
}

}  // namespace

namespace {

// With ads filling, the watch button plays a rewarded video through the facade and the counter
// moves only once the video has been watched to its end and closed.
TEST(OutfitPanelAds, AWatchedVideoCountsTowardsTheItem) {
  testing_support::GameFixtureOptions o;
  o.networkA = testing_support::GameFixture::InstantNetworkA();
  // Cut to 0.2 s so that the half second stepped further down is enough to finish the video.
  o.networkA->format(kit::ads::AdFormat::Rewarded).countdownSeconds = 0.2;
  testing_support::GameFixture game(o);
  engine::Harness& h = game.h();
  // The fixture's default start scene has to run first because it places the ads object, which
  // must then survive the change to the main menu.
  h.StepSeconds(2);
  h.LoadScene("MainMenu");
  h.Step(2);
  game::AdsManager* ads = game::AdsManager::Instance();
  ASSERT_NE(ads, nullptr) << "the start-up scene places the ads object";
  ASSERT_TRUE(h.StepUntil([&] { return ads->IsRewardedReady(); }, 2000));
  // Whatever the start-up showed (an app-open ad) is closed first.
  for (int i = 0; i < 5 && engine::GameObject::Find("AdCreative"); ++i) {
    // The result of the click is ignored on purpose: if the close button is not up yet, the loop
    // simply waits another six seconds, for at most five rounds. The assert after the loop catches
    // an ad that is still open.
    h.StepSeconds(6);
    engine::uitest::ClickButton("AdCloseButton");
    h.Step(2);
  }
  ASSERT_EQ(engine::GameObject::Find("AdCreative"), nullptr);

  engine::Instantiate(engine::Resources::Load(sel::kOutfitPanelPath));
  h.Step(2);
  PlayerSelection* p = PlayerSelection::Instance();
  const auto& items = sel::Outfits().items;
  int item = -1;
  // A shirt, because no category tab is pressed before the item, so it has to be on the tab shown
  // at opening. It needs two videos or more so that one video leaves it locked and the counter
  // text can still be read.
  for (size_t i = 0; i < items.size() && item < 0; ++i)
    if (items[i].category == OutfitCategory::Shirts && items[i].videos >= 2) item = static_cast<int>(i);
  ASSERT_GE(item, 0);
  const std::string name = "getCustmizationIndex" + std::to_string(item);
  ASSERT_TRUE(engine::uitest::ClickButton(name)) << engine::uitest::WhyNotClickable(name);
  ASSERT_TRUE(engine::uitest::ClickButton("WatchAdToUnlockCustmizations"));
  h.Step();
  EXPECT_EQ(Prefs::GetInt(keys::WatchAdCustmization(item), 0), 0);  // not before the end
  // Half a second takes the video past its countdown, so the close button can be clicked. Closing
  // is the step that pays out the reward.
  h.StepSeconds(0.5);
  ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton")) << h.log().Dump();
  h.Step(3);
  EXPECT_EQ(Prefs::GetInt(keys::WatchAdCustmization(item), 0), 1);
  EXPECT_EQ(p->watchAddTxt->text, "1/" + std::to_string(items[static_cast<size_t>(item)].videos));
}

}  // namespace
