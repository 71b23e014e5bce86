#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/shared/UnlockTables.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Texture2D.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTesting.h"
#include "game/menus/DailyReward.h"
#include "game/menus/StoreMenuListner.h"
#include "game/player/DriveVehicle.h"
#include "game/player/Game_Manager.h"
#include "game/player/PlayerOutfits.h"
#include "game/state/DefaultUnlocks.h"
#include "game/state/PrefKeys.h"
#include "game/unlocks/ButtonImageChange.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/ItemSlot.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarController.h"
#include "kit/vehicles/VehicleComponents.h"
#include "tests/game/ads/AdsGame.h"
#include "tests/game/player/FreePlayGame.h"

namespace {

using engine::GameObject;
using freeplay_test::FreePlayGame;
using game::Game_Manager;

bool Usable(const engine::Ref<GameObject>& button, const engine::Ref<GameObject>& lock) {
  const auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
  const auto* slot = button ? button->GetComponent<kit::ItemSlot>() : nullptr;
  const bool slotUsable = !slot || slot->usable();
  return b && b->interactable && slotUsable && lock && !lock->activeSelf();
}

// What each panel's entries read as now: usable or locked, by index.
struct Panels {
  std::vector<bool> weapons, vehicles, outfits;
};
Panels Read(const Game_Manager& gm) {
  Panels p;
  for (const auto& e : gm.gunsCustmization) p.weapons.push_back(Usable(e.guns, e.gunLockedBtn));
  for (const auto& e : gm.vehiclesCustmization) p.vehicles.push_back(Usable(e.vehicle, e.lockedButton));
  for (const auto& e : gm.playerCustmization) p.outfits.push_back(Usable(e.playerCustmizationSt, e.lockbtn));
  return p;
}

void LoadFreePlay(engine::Harness& h) {
  engine::SceneManager::LoadScene("RivexGamePlay");
  h.Step(2);
}

// Out of the start car: climbing out takes a few seconds, then the on-foot controls show.
void OnFoot(engine::Harness& h) {
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  ASSERT_TRUE(h.StepUntil(
      [] {
        const game::DriveVehicle* drive = game::DriveVehicle::Instance();
        return drive && !drive->gettingOnCar && engine::uitest::IsShown("OpenWeaponPanel");
      },
      1200));
}

// A fresh install shows the defaults usable and nothing else; one entry per row of each table.
TEST(UnlockPanelsTest, AFreshInstallShowsTheDefaultWeaponsAndVehiclesUsable) {
  FreePlayGame g;
  const Panels p = Read(g.gm());
  ASSERT_EQ(p.weapons.size(), content::Weapons().weapons.size());
  ASSERT_EQ(p.vehicles.size(), content::InPlayVehicles().vehicles.size());
  ASSERT_EQ(p.outfits.size(), static_cast<std::size_t>(game::kOutfitItemCount));
  auto usableOf = [](const std::vector<bool>& v) {
    std::vector<int> out;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i]) out.push_back(static_cast<int>(i));
    return out;
  };
  EXPECT_EQ(usableOf(p.weapons), (std::vector<int>{0, 1, 6, 7, 12, 13, 18, 19, 24, 25}));
  EXPECT_EQ(usableOf(p.vehicles), (std::vector<int>{0, 1, 16}));
  // The outfit screen writes the free items; free play alone never opened it.
  EXPECT_TRUE(usableOf(p.outfits).empty());
}

// Every index a daily or store reward writes is a real entry of its panel, and shows usable there.
TEST(UnlockPanelsTest, EveryRewardIndexIsARealEntryThatShowsUsable) {
  testing_support::GameFixture game;
  game.h().StepSeconds(0.5);
  std::vector<int> weapons, vehicles;
  for (int day = 0; day < game::kDailyRewardDays; ++day) {
    for (const game::RewardWrite& w : game::DailyRewardOf(day)) {
      if (w.kind == game::RewardWrite::Kind::Weapon) weapons.push_back(w.value);
      if (w.kind == game::RewardWrite::Kind::Vehicle) vehicles.push_back(w.value);
    }
  }
  // The store's rewards write straight into the store; each written index must be a panel entry.
  for (int tile = 0; tile < game::kStoreTileCount; ++tile)
    game::RuleOf(static_cast<game::StoreTile>(tile)).grant();
  for (int i = 0; i < 200; ++i) {
    if (engine::Prefs::GetInt("Unlocked" + std::to_string(i), 0) == 1) weapons.push_back(i);
    if (engine::Prefs::GetInt("UnlockedVehicle" + std::to_string(i), 0) == 1) vehicles.push_back(i);
  }
  for (int w : weapons) engine::Prefs::SetInt("Unlocked" + std::to_string(w), 1);
  for (int v : vehicles) engine::Prefs::SetInt("UnlockedVehicle" + std::to_string(v), 1);
  LoadFreePlay(game.h());
  const Panels p = Read(*Game_Manager::Instance());
  for (int w : weapons) {
    ASSERT_LT(static_cast<std::size_t>(w), p.weapons.size()) << "weapon " << w << " is no entry";
    EXPECT_TRUE(p.weapons[static_cast<std::size_t>(w)]) << "weapon " << w;
  }
  for (int v : vehicles) {
    ASSERT_LT(static_cast<std::size_t>(v), p.vehicles.size()) << "vehicle " << v << " is no entry";
    EXPECT_TRUE(p.vehicles[static_cast<std::size_t>(v)]) << "vehicle " << v;
  }
  EXPECT_GT(weapons.size(), 10u);
}

// A video watched to the end unlocks the entry for this scene only; one closed early changes
// nothing. No unlock key is ever written.
TEST(UnlockPanelsTest, ARewardedVideoUnlocksForTheSceneOnly) {
  struct Case {
    const char* open;
    const char* lock;
    int index;
    std::vector<bool> Panels::*panel;
    bool watched;
  };
  const std::array<Case, 4> cases = {{
      {"OpenWeaponPanel", "WatchAdToUnlockguns3", 3, &Panels::weapons, true},
      {"OpenWeaponPanel", "WatchAdToUnlockguns3", 3, &Panels::weapons, false},
      {"OpenVehiclePanel", "WatchAdToUnlockVehicl5", 5, &Panels::vehicles, true},
      {"OpenOutfitPanel", "WatchAdToUnlockCustmizations15", 15, &Panels::outfits, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lock) + (c.watched ? " watched" : " closed early"));
    ads_test::AdsGame g;
    g.PastStartUp();
    LoadFreePlay(g.game.h());
    OnFoot(g.game.h());
    ASSERT_TRUE(engine::uitest::ClickButton(c.open)) << engine::uitest::WhyNotClickable(c.open);
    ASSERT_FALSE((Read(*Game_Manager::Instance()).*c.panel)[static_cast<std::size_t>(c.index)]);
    ASSERT_TRUE(engine::uitest::ClickButton(c.lock));
    g.Step(2);
    ASSERT_TRUE(engine::uitest::IsShown("AdCloseButton"));
    if (c.watched) g.Seconds(16);
    ASSERT_TRUE(engine::uitest::ClickButton("AdCloseButton"));
    g.Step(3);
    if (engine::uitest::IsShown("PopupOk")) (void)engine::uitest::ClickButton("PopupOk");

    EXPECT_EQ((Read(*Game_Manager::Instance()).*c.panel)[static_cast<std::size_t>(c.index)], c.watched);
    if (c.panel == &Panels::weapons) {
      EXPECT_EQ(engine::Prefs::GetInt("WatchAd3", 0), c.watched ? 1 : 0);
      EXPECT_EQ(g.Logged("Gun is 3"), c.watched);
    }
    for (const char* key : {"Unlocked3", "UnlockedVehicle5", "UnlockedCustmization15"})
      EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;

    LoadFreePlay(g.game.h());
    EXPECT_FALSE((Read(*Game_Manager::Instance()).*c.panel)[static_cast<std::size_t>(c.index)]);
  }
}

// The fire button's picture follows each selection, the same weapon twice included, and the fist
// once nothing is held.
TEST(UnlockPanelsTest, TheFireButtonPictureFollowsEverySelection) {
  FreePlayGame g;
  OnFoot(g.h());
  game::ButtonImageChange* change = game::ButtonImageChange::instance();
  ASSERT_NE(change, nullptr);
  auto* slots = g.player().GetComponent<kit::EquipSlots>();
  struct Case {
    int weapon;
    const char* line;
    std::shared_ptr<engine::Texture2D> game::ButtonImageChange::*picture;
  };
  const std::array<Case, 5> cases = {{
      {24, "MeleeImage", &game::ButtonImageChange::meleeImage},
      {24, "MeleeImage", &game::ButtonImageChange::meleeImage},
      {0, "PistolImage", &game::ButtonImageChange::pistolImage},
      {18, "SniperImage", &game::ButtonImageChange::sniperImage},
      {12, "RifleImage", &game::ButtonImageChange::rifleImage},
  }};
  for (const Case& c : cases) {
    const int before = g.game.log().Count(c.line);
    ASSERT_TRUE(engine::uitest::ClickButton("OpenWeaponPanel"));
    ASSERT_TRUE(engine::uitest::ClickButton("ShowWeaponBlock" + std::to_string(c.weapon / 6)));
    ASSERT_TRUE(engine::uitest::ClickButton("getGunsIndex" + std::to_string(c.weapon)));
    EXPECT_EQ(slots->currentIndex(), c.weapon);
    EXPECT_EQ(g.game.log().Count(c.line), before + 1) << c.weapon;
    EXPECT_EQ(change->mainButton->sprite, change->*c.picture) << c.weapon;
    EXPECT_FALSE(g.Shown("WeaponPanel")) << "a choice closes the panel";
  }
  EXPECT_EQ(change->weaponName, "Rifle");
  slots->Unequip();
  EXPECT_EQ(change->mainButton->sprite, change->punchImage);
  EXPECT_TRUE(g.game.log().Has("UnEqImage"));
}

// Locked weapons cannot be taken: the lock takes the tap and the slot refuses to equip.
TEST(UnlockPanelsTest, ALockedWeaponCannotBeEquipped) {
  FreePlayGame g;
  OnFoot(g.h());
  auto* slots = g.player().GetComponent<kit::EquipSlots>();
  const int before = slots->currentIndex();
  ASSERT_TRUE(engine::uitest::ClickButton("OpenWeaponPanel"));
  EXPECT_FALSE(engine::uitest::ClickButton("getGunsIndex2").ok);
  const auto& entry = g.gm().gunsCustmization[2];
  EXPECT_FALSE(entry.guns->GetComponent<kit::ItemSlot>()->Select(*slots));
  EXPECT_EQ(slots->currentIndex(), before);
  // Nor by its number key (3: weapon 2), while 2 takes the unlocked weapon 1.
  for (const auto& [key, expected] :
       {std::pair{engine::Key::Num3, before}, std::pair{engine::Key::Num2, 1}}) {
    engine::Input::SetKey(key, true);
    g.h().Step();
    engine::Input::SetKey(key, false);
    g.h().Step();
    EXPECT_EQ(slots->currentIndex(), expected);
  }
}

// Every second opening of the weapon panel shows an interstitial; each opening leaves the first
// page as it is and hides the others.
TEST(UnlockPanelsTest, TheWeaponPanelShowsAnInterstitialOnEverySecondOpening) {
  FreePlayGame g;
  OnFoot(g.h());
  const std::array<int, 4> expected = {0, 1, 1, 2};
  const int start = g.Interstitials();
  for (std::size_t n = 0; n < expected.size(); ++n) {
    ASSERT_TRUE(engine::uitest::ClickButton("OpenWeaponPanel"));
    g.h().Step();
    EXPECT_EQ(g.Interstitials() - start, expected[n]) << "opening " << n + 1;
    EXPECT_TRUE(g.Shown("WeaponPanel"));
    ASSERT_TRUE(engine::uitest::ClickButton("ShowWeaponBlock3"));
    ASSERT_TRUE(engine::uitest::ClickButton("CloseWeaponPanel"));
  }
  Game_Manager& gm = g.gm();
  ASSERT_EQ(gm.weaponsPanel.size(), 8u);
  gm.weaponsPanel[0]->SetActive(false);
  gm.weaponsPanel[5]->SetActive(true);
  gm.OnWeaponPanelOpened(5);
  EXPECT_FALSE(gm.weaponsPanel[0]->activeSelf()) << "entry 0 is left as it was";
  for (std::size_t i = 1; i < gm.weaponsPanel.size(); ++i)
    EXPECT_FALSE(gm.weaponsPanel[i]->activeSelf()) << i;
}

// Vehicles brought by the panel: the ones standing, by name.
std::vector<GameObject*> Summoned() {
  std::vector<GameObject*> out;
  for (auto* record : GameObject::FindObjectsOfType<kit::VehicleRecord>()) {
    if (record->gameObject().name().starts_with("Summoned")) out.push_back(&record->gameObject());
  }
  return out;
}

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A usable vehicle entry parks that vehicle a few steps from the player, out in the open and clear
// of every other vehicle, and the player gets in at its door. The next entry's vehicle takes its
// place: one brought vehicle at a time.
TEST(UnlockPanelsTest, AVehicleEntryParksThatVehicleBesideThePlayerInPlaceOfTheLastOne) {
  FreePlayGame g;
  OnFoot(g.h());
  struct Case {
    const char* entry;
    bool bike;  // the table's row 0 is a sedan, row 1 a scooter
  };
  for (const Case& c : {Case{"getVehicleIndex0", false}, Case{"getVehicleIndex1", true}}) {
    SCOPED_TRACE(c.entry);
    const glm::vec3 at = g.player().transform().position();
    ASSERT_TRUE(engine::uitest::ClickButton("OpenVehiclePanel"));
    ASSERT_TRUE(engine::uitest::ClickButton(c.entry)) << engine::uitest::WhyNotClickable(c.entry);
    EXPECT_FALSE(g.Shown("VehiclePanel")) << "a choice closes the panel";
    g.h().Step(3);
    const std::vector<GameObject*> brought = Summoned();
    ASSERT_EQ(brought.size(), 1u) << "the earlier one is gone";
    GameObject& v = *brought.front();
    EXPECT_EQ(v.GetComponent<kit::BikeController>() != nullptr, c.bike);
    EXPECT_EQ(v.GetComponent<kit::CarController>() != nullptr, !c.bike);
    const glm::vec3 parked = v.transform().position();
    EXPECT_LT(Flat(parked, at), 10.0f) << "beside the player";
    for (auto* other : GameObject::FindObjectsOfType<kit::VehicleRecord>()) {
      if (&other->gameObject() == &v) continue;
      EXPECT_GT(Flat(other->transform().position(), parked), 4.0f) << other->gameObject().name();
    }
    // Under the open sky: the first thing straight above its roof is nothing at all.
    EXPECT_FALSE(engine::Physics::Raycast(parked + glm::vec3(0, 2.5f, 0), {0, 1, 0}, 60).has_value());
    g.h().StepSeconds(1);
    EXPECT_LT(glm::length(v.transform().position() - parked), 0.05f) << "standing parked";

    const auto* record = v.GetComponent<kit::VehicleComponents>();
    g.player().transform().SetPosition(record->handleTrigger->position() - glm::vec3(0, 0.8f, 0));
    g.h().Step(3);
    ASSERT_TRUE(g.Shown("GetInVehicl"));
    g.gm().drivingTimer = 0;
    ASSERT_TRUE(engine::uitest::ClickButton("GetInVehicl"));
    ASSERT_TRUE(g.StepUntilSeated());
    g.h().Step();
    EXPECT_EQ(v.GetComponent<kit::VehicleRecord>()->status, kit::VehicleStatus::Player);
    ASSERT_TRUE(g.h().StepUntil(
        [&] { return g.drive().m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.2f; }, 600));
    g.gm().drivingTimer = 0;
    ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
    ASSERT_TRUE(
        g.h().StepUntil([&] { return g.OnFoot() && engine::uitest::IsShown("OpenVehiclePanel"); }, 600));
  }
}

// An outfit entry dresses the player at once; it becomes the stored outfit only when owned, and
// an item unlocked by a video for this scene alone leaves the store as it was.
TEST(UnlockPanelsTest, AnOutfitEntryDressesThePlayerAndStoresItOnlyWhenOwned) {
  struct Case {
    int item;
    game::OutfitCategory category;
    int categoryIndex;
    int page;  // the panel's tabs follow the outfit screen's: hats fifth, shoes third
    bool owned;
  };
  const std::array<Case, 2> cases = {
      {{23, game::OutfitCategory::Caps, 3, 4, true}, {29, game::OutfitCategory::Shoes, 3, 2, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    FreePlayGame g;
    if (c.owned) {
      engine::Prefs::SetInt(game::keys::UnlockedCustmization(c.item), 1);
      LoadFreePlay(g.h());
    }
    OnFoot(g.h());
    if (!c.owned) {
      g.gm().getCustmizationIndex(c.item);
      g.gm().CustmizationRewardWatchVideo();
    }
    game::Custmization* outfit = g.player().GetComponent<game::PlayerOutfits>()->outfit();
    ASSERT_NE(outfit, nullptr);
    GameObject* piece = outfit->List(c.category)[static_cast<std::size_t>(c.categoryIndex)].get();
    ASSERT_FALSE(piece->activeSelf());
    const std::string entry = "getCustmizationIndex" + std::to_string(c.item);
    ASSERT_TRUE(engine::uitest::ClickButton("OpenOutfitPanel"));
    ASSERT_TRUE(engine::uitest::ClickButton("ShowOutfitPage" + std::to_string(c.page)));
    ASSERT_TRUE(engine::uitest::ClickButton(entry)) << engine::uitest::WhyNotClickable(entry);
    EXPECT_TRUE(piece->activeInHierarchy()) << "worn at once";
    EXPECT_EQ(outfit->ShownIndex(c.category), c.categoryIndex);
    if (c.category == game::OutfitCategory::Caps) {
      for (const auto& hair : outfit->Hairs) EXPECT_FALSE(hair->activeSelf()) << "a hat hides the hair";
    }
    const char* key = game::OutfitKey(c.category);
    EXPECT_EQ(engine::Prefs::GetInt(key, -1), c.owned ? c.categoryIndex : -1);
    if (c.owned) {
      EXPECT_EQ(engine::Prefs::GetInt(game::keys::Hairs, -1), 0);
    }
    g.h().StepSeconds(1);
    EXPECT_TRUE(piece->activeSelf()) << "for the rest of the scene";
  }
}

}  // namespace
