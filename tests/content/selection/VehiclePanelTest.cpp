#include <gtest/gtest.h>

#include <string>

#include "content/selection/OutfitPanel.h"
#include "content/selection/SelectionTables.h"
#include "content/selection/VehiclePanel.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "game/menus/EconomyHandler.h"
#include "game/selection/CarSelection.h"
#include "game/state/PrefKeys.h"
#include "tests/support/GameFixture.h"

using engine::Prefs;
using game::CarSelection;
namespace keys = game::keys;
namespace sel = content::selection;

namespace {

class VehiclePanel : public ::testing::Test {
 protected:
  static testing_support::GameFixtureOptions InMenu() {
    testing_support::GameFixtureOptions o;
    o.startScene = "MainMenu";
    return o;
  }
  CarSelection* Open() {
    // The panel replaces whatever menu panel is up, as the swap that opens it would.
    for (const char* other : {"MainMenu(Clone)", "ModeMenu(Clone)", "Store(Clone)", "DailyRewardMenu(Clone)"})
      if (engine::GameObject* go = engine::GameObject::Find(other)) engine::Destroy(go);
    h.Step();
    engine::Instantiate(engine::Resources::Load(sel::kVehiclePanelPath));
    h.Step(2);
    return CarSelection::Instance();
  }
  testing_support::GameFixture game{InMenu()};
  engine::Harness& h = game.h();
};

TEST_F(VehiclePanel, TheCatalogueStandsOneCarAtATimeAndNothingOnTheStandFalls) {
  CarSelection* p = Open();
  ASSERT_NE(p, nullptr);
  const auto& cars = sel::Cars().cars;
  ASSERT_EQ(p->StoreElements.size(), cars.size());
  for (size_t i = 0; i < cars.size(); ++i) {
    EXPECT_EQ(p->StoreElements[i]._Name, cars[i].name);
    EXPECT_EQ(p->StoreElements[i]._Element->activeSelf(), i == 0) << i;
  }
  EXPECT_EQ(p->_NameText->text, cars[0].name);
  for (auto* body : p->gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
    EXPECT_FALSE(body->isActiveAndEnabled());
  const glm::vec3 before = p->StoreElements[0]._Element->transform().position();
  h.StepGameSeconds(3);
  const glm::vec3 after = p->StoreElements[0]._Element->transform().position();
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  EXPECT_NEAR(glm::length(after - p->carSpawnPosition), 0.0f, 1e-4f);
  bool ownCamera = false;
  for (auto* camera : p->gameObject().GetComponentsInChildren<engine::Camera>())
    ownCamera |= camera->depth() > 0;
  EXPECT_TRUE(ownCamera);
}

TEST_F(VehiclePanel, BrowsingAndBuyingThroughTheButtons) {
  const double price = sel::Cars().cars[1].priceGold;
  Prefs::SetInt(keys::TotalGold, static_cast<int>(price));
  CarSelection* p = Open();
  ASSERT_TRUE(engine::uitest::ClickButton("Next"));
  EXPECT_EQ(p->Index, 1);
  EXPECT_EQ(p->_NameText->text, sel::Cars().cars[1].name);
  EXPECT_EQ(p->_PriceTextGold->text, std::to_string(static_cast<int>(price)));
  ASSERT_TRUE(engine::uitest::ClickButton("Buy"));
  EXPECT_EQ(Prefs::GetInt(keys::TotalGold, -1), 0);
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(1), 0), 1);
  EXPECT_EQ(engine::uitest::ReadText("DialoguePanel").value_or(""), "Purchased Sucessfully");
  EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 0);
  ASSERT_TRUE(engine::uitest::ClickButton("Buy"));  // the select button now
  EXPECT_EQ(Prefs::GetInt(keys::SelectedCar, -1), 1);
  ASSERT_TRUE(engine::uitest::ClickButton("Previous"));
  ASSERT_TRUE(engine::uitest::ClickButton("Previous"));
  EXPECT_EQ(p->Index, static_cast<int>(sel::Cars().cars.size()) - 1);
}

TEST_F(VehiclePanel, HoldingTheScreenHidesTheControlsUntilReleased) {
  CarSelection* p = Open();
  const auto touch = engine::uitest::FindShown("TouchArea");
  ASSERT_TRUE(touch) << touch.error;
  // Away from every control: the upper right of the screen.
  const glm::vec2 at = touch.centre + glm::vec2(touch.centre.x * 0.6f, touch.centre.y * 0.3f);
  engine::uitest::PointerDown(at);
  h.Step(2);
  EXPECT_TRUE(p->screenTouched);
  EXPECT_FALSE(p->uI->activeSelf());
  engine::uitest::PointerUp(at);
  h.Step(2);
  EXPECT_TRUE(p->uI->activeSelf());
}

}  // namespace

namespace {

// Ad fill is 0 here, and the menu scene started alone has no ads object: either way no video is
// ready, so the video button says so and unlocks nothing.
TEST_F(VehiclePanel, TheVideoButtonSaysNoVideoIsLoadedWhenNoneIsReady) {
  CarSelection* p = Open();
  ASSERT_TRUE(engine::uitest::ClickButton("Next"));
  ASSERT_TRUE(engine::uitest::ClickButton("CarRewardWatchVideo"));
  EXPECT_EQ(engine::uitest::ReadText("DialoguePanel").value_or(""),
            "REWARDED AD NOT LOADED, PLEASE CHECK YOUR INTERNET CONNECTION, TRY AGAIN");
  EXPECT_EQ(Prefs::GetInt(keys::WatchLock(1), 0), 0);
  EXPECT_EQ(Prefs::GetInt(keys::CarLock(1), 0), 0);
  (void)p;
}

// The outfit panel's Back leads to the mode panel however the player got there: through the main
// menu's play (the mode panel opens the outfit panel) or through the vehicle panel's play.
TEST(OutfitBack, ReachesTheModePanelAfterEitherWayIn) {
  for (bool viaVehiclePanel : {false, true}) {
    testing_support::GameFixtureOptions o;
    o.startScene = "MainMenu";
    testing_support::GameFixture game(o);
    engine::Harness& h = game.h();
    h.Step(2);
    if (viaVehiclePanel) {
      // The main menu's garage button swaps to the vehicle panel.
      ASSERT_TRUE(engine::uitest::ClickButton("PlayerSelection")) << h.log().Dump();
      h.Step(2);
      ASSERT_NE(CarSelection::Instance(), nullptr);
      ASSERT_TRUE(engine::uitest::ClickButton("Play"));
      game::EconomyHandler* economy = game::EconomyHandler::Instance();
      ASSERT_NE(economy, nullptr);
      EXPECT_TRUE(economy->loading->activeSelf());  // covers the 6 s of the transition
      h.StepGameSeconds(5.9);
      EXPECT_TRUE(economy->loading->activeSelf());
      h.StepGameSeconds(0.2);
      EXPECT_FALSE(economy->loading->activeSelf());
      EXPECT_EQ(CarSelection::Instance(), nullptr);
    } else {
      ASSERT_TRUE(engine::uitest::ClickButton("Play")) << h.log().Dump();
      h.StepGameSeconds(3.1);
      h.StepSeconds(1.1);
    }
    ASSERT_TRUE(h.Requested("Menus/ModeMenu")) << viaVehiclePanel;
    // The mode panel's next button is not built yet: the outfit panel is swapped in as it would be.
    if (engine::GameObject* mode = engine::GameObject::Find("ModeMenu(Clone)")) engine::Destroy(mode);
    engine::Instantiate(engine::Resources::Load(sel::kOutfitPanelPath));
    h.Step(2);
    const size_t before = h.TemplateRequests().size();
    ASSERT_TRUE(engine::uitest::ClickButton("Back")) << viaVehiclePanel << "\n" << h.log().Dump();
    h.Step();
    const auto& requests = h.TemplateRequests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests[before], "Menus/ModeMenu") << viaVehiclePanel;
    EXPECT_EQ(engine::GameObject::Find("PlayerSelectionMain(Clone)"), nullptr);
    EXPECT_NE(engine::GameObject::Find("ModeMenu(Clone)"), nullptr);
  }
}

}  // namespace
