#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiTesting.h"
#include "game/environment/Grass_Handler.h"
#include "game/environment/ModeHandler.h"
#include "game/player/DriveVehicle.h"
#include "game/player/Game_Manager.h"
#include "game/player/PlayerOutfits.h"
#include "game/selection/Custmization.h"
#include "game/state/PrefKeys.h"
#include "kit/character/CharacterDeath.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/Health.h"
#include "kit/character/ShooterManager.h"
#include "kit/vehicles/ThirdPersonCamera.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// Free play entered from the start-up scene with the store written first, as the menus leave it.
struct DressedFreePlay {
  testing_support::GameFixture game;
  explicit DressedFreePlay(const std::function<void()>& store = {}) {
    game.h().StepSeconds(0.5);
    if (store) store();
    engine::SceneManager::LoadScene("RivexGamePlay");
    game.h().Step(2);
  }
  GameObject& player() { return *game::Game_Manager::Instance()->Player; }
  static bool Shown(const char* name) {
    GameObject* go = GameObject::FindIncludingInactive(name);
    return go && go->activeInHierarchy();
  }
};

// The outfit the player picked is on the free-play player, who is still the whole character:
// input, gun, health and death as before. The clothes go on the first time the player is out of
// the start car.
TEST(FreePlayDressingTest, ThePlayerWearsTheStoredOutfit) {
  DressedFreePlay g([] {
    engine::Prefs::SetInt(game::keys::Shirt, 3);
    engine::Prefs::SetInt(game::keys::Caps, 2);
    engine::Prefs::SetInt(game::keys::Shoes, 1);
  });
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  g.game.h().Step(2);
  auto* marker = g.player().GetComponent<game::PlayerOutfits>();
  ASSERT_NE(marker, nullptr);
  game::Custmization* outfit = marker->outfit();
  ASSERT_NE(outfit, nullptr);
  EXPECT_EQ(outfit->ShownIndex(game::OutfitCategory::Shirts), 3);
  EXPECT_EQ(outfit->ShownIndex(game::OutfitCategory::Caps), 2);
  EXPECT_EQ(outfit->ShownIndex(game::OutfitCategory::Shoes), 1);
  for (const auto& hair : outfit->Hairs) EXPECT_FALSE(hair->activeSelf()) << "a cap hides the hair";
  EXPECT_NE(g.player().GetComponent<kit::CharacterInput>(), nullptr);
  EXPECT_NE(g.player().GetComponent<kit::ShooterManager>(), nullptr);
  EXPECT_NE(g.player().GetComponent<kit::Health>(), nullptr);
  EXPECT_NE(g.player().GetComponent<kit::CharacterDeath>(), nullptr);
}

// Day, snow and night (any other index): the ground, grass, light rigs and skies of the city
// follow the stored environment, with exactly one sun lit.
TEST(FreePlayDressingTest, TheEnvironmentFollowsTheStoredChoice) {
  struct Case {
    int env;
    const char* log;  // "" when ModeHandler logs nothing
    bool snow;
    const char* lit;  // the extra rig that shines beside the sun, "" when none
  };
  for (const Case& c : {Case{0, "Night_material", false, "ForestLight1"}, Case{1, "Snow_material", true, ""},
                        Case{2, "", false, ""}}) {
    DressedFreePlay g([&] { engine::Prefs::SetInt(game::keys::SelectedEnvIndex, c.env); });
    auto* mode = GameObject::FindObjectOfType<game::ModeHandler>();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->renderer) << "the city's ground";
    EXPECT_EQ(mode->renderer->sharedMaterial(), c.snow ? mode->Snow_material : mode->Night_material) << c.env;
    if (*c.log) {
      EXPECT_TRUE(g.game.log().Has(c.log)) << c.env;
    }
    EXPECT_FALSE(g.game.log().Has(c.snow ? "Night_material" : "Snow_material")) << c.env;

    auto* grass = GameObject::FindObjectOfType<game::Grass_Handler>();
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->Grass.empty(), c.snow) << "snow buries the park grass";
    for (const auto& field : grass->Grass) EXPECT_EQ(field->sharedMaterial(), grass->Green_Grass);

    EXPECT_TRUE(DressedFreePlay::Shown("Sun")) << c.env;
    for (const char* rig : {"ForestLight", "ForestLight1", "SnowLight", "MoonLight", "DuskLight"}) {
      if (!GameObject::FindIncludingInactive(rig)) continue;  // the sun plays that part
      EXPECT_EQ(DressedFreePlay::Shown(rig), std::string_view(rig) == c.lit) << c.env << " " << rig;
    }
    const auto& skies = game::Game_Manager::Instance()->skyMaterials;
    EXPECT_GE(skies.size(), 2u);
    EXPECT_NE(std::find(skies.begin(), skies.end(), engine::RenderSettings::skybox()), skies.end());
  }
}

// Out of the car, the jetpack on, up with the panel's button, down again and landed: every
// parameter the controller writes exists, and the panel's buttons fly the player.
TEST(FreePlayDressingTest, JetPackPanelFliesWithoutAnimatorWarnings) {
  DressedFreePlay g;
  ASSERT_TRUE(engine::uitest::ClickButton("SetSwitchValueOnce1")) << "the first drive's steering choice";
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  // Out through the door, then the on-foot controls come back.
  ASSERT_TRUE(g.game.h().StepUntil(
      [] { return !game::DriveVehicle::Instance()->gettingOnCar && DressedFreePlay::Shown("MobileButton"); },
      1200));
  g.game.h().StepSeconds(1);
  const float ground = g.player().transform().position().y;
  // The jetpack is ordered by phone and comes a second after the call.
  ASSERT_TRUE(engine::uitest::ClickButton("MobileButton"));
  ASSERT_TRUE(engine::uitest::ClickButton("JetPackCall"));
  g.game.h().StepGameSeconds(1.1);
  EXPECT_TRUE(DressedFreePlay::Shown("JetPackControl"));
  EXPECT_TRUE(DressedFreePlay::Shown("JetPackRig"));
  // The flight buttons lie where the on-foot ones were; those stay away until landing.
  EXPECT_FALSE(DressedFreePlay::Shown("PlayerControls"));
  for (const char* name :
       {"FlyDown", "TurnLeft", "TurnRight", "FlyForward", "FlyBack", "FlyLeft", "FlyRight", "JetPackClose"}) {
    const engine::uitest::PointerTarget b = engine::uitest::FindInteractable(name);
    ASSERT_TRUE(b) << name << ": " << b.error;
    EXPECT_EQ(b.coveredBy, nullptr) << name << " is covered by " << b.coveredBy->name();
  }
  const engine::uitest::PointerTarget up = engine::uitest::FindInteractable("FlyUp");
  ASSERT_TRUE(up) << up.error;
  ASSERT_EQ(up.coveredBy, nullptr);
  engine::uitest::PointerDown(up.centre);
  g.game.h().StepSeconds(1.5);
  engine::uitest::PointerUp(up.centre);
  EXPECT_GT(g.player().transform().position().y, ground + 2) << "the pack lifts the player";
  ASSERT_TRUE(engine::uitest::ClickButton("JetPackClose"));
  g.game.h().StepSeconds(4);
  EXPECT_LT(g.player().transform().position().y, 0.5f) << "back on the street (kerbs are lower)";
  EXPECT_FALSE(DressedFreePlay::Shown("JetPackControl"));
  EXPECT_TRUE(DressedFreePlay::Shown("MobileButton")) << "the on-foot controls are back";
  EXPECT_FALSE(g.game.log().HasFragment("does not exist")) << g.game.log().Dump();
  EXPECT_FALSE(g.game.log().HasFragment("is of type")) << g.game.log().Dump();
}

// The mouse presses the HUD too: dragging the street turns the on-foot view, sweeping the pointer
// up to a button and pressing it does not.
TEST(FreePlayDressingTest, ReachingForAButtonLeavesTheViewAlone) {
  DressedFreePlay g;
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  // Out through the door, then the on-foot controls come back.
  ASSERT_TRUE(g.game.h().StepUntil([] { return DressedFreePlay::Shown("MobileButton"); }, 1200));
  g.game.h().Step(2);
  auto* orbit = GameObject::FindObjectOfType<kit::ThirdPersonCamera>();
  ASSERT_NE(orbit, nullptr);
  const float startYaw = orbit->yaw();
  engine::uitest::Drag({640, 300}, {840, 300});
  EXPECT_GT(std::abs(orbit->yaw() - startYaw), 10.0f) << "dragging the street turns the view";

  const float yaw = orbit->yaw(), pitch = orbit->pitch();
  const engine::uitest::PointerTarget phone = engine::uitest::FindInteractable("MobileButton");
  ASSERT_TRUE(phone) << phone.error;
  for (int i = 1; i <= 10; ++i)
    engine::uitest::PointerMove(glm::mix(glm::vec2(640, 300), phone.centre, static_cast<float>(i) / 10));
  engine::uitest::PointerDown(phone.centre);
  engine::uitest::PointerUp(phone.centre);
  EXPECT_TRUE(DressedFreePlay::Shown("mobile")) << "the press reached the button";
  EXPECT_FLOAT_EQ(orbit->yaw(), yaw);
  EXPECT_FLOAT_EQ(orbit->pitch(), pitch);
}

}  // namespace
