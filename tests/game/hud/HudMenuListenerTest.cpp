#include <gtest/gtest.h>

#include "content/hud/GameHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiTesting.h"
#include "game/hud/HudMenuListener.h"
#include "game/player/Game_Manager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Prefs;
using game::HudMenuListener;
using testing_support::GameFixture;

struct Game {
  GameFixture game{[] {
    testing_support::GameFixtureOptions o;
    o.startScene = "-";
    return o;
  }()};
  Game() { game.h().StepSeconds(0.2); }
  void Enter(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    game.h().Step(2);
  }
  // A level scene as the mode scenes build theirs: the plain HUD and no Game_Manager.
  void EnterModeLike() {
    game.h().RegisterScene("ModeLike", [] { content::BuildModeHud(); });
    Enter("ModeLike");
  }
  HudMenuListener& hud() { return *HudMenuListener::Instance(); }
  bool Shown(const char* name) { return engine::uitest::IsShown(name); }
};

// A first play asks; the choice is stored and the wheel or the arrows show from then on.
TEST(HudMenuListenerTest, FirstPlayTheChoicePanelDecidesAndIsRemembered) {
  Game g;
  g.Enter("RivexGamePlay");
  EXPECT_FALSE(Prefs::HasKey("ControlSelected"));
  EXPECT_FALSE(Prefs::HasKey("SwitchCN"));
  ASSERT_TRUE(g.Shown("ControlSelectionPanel"));
  ASSERT_TRUE(engine::uitest::ClickButton("SetSwitchValueOnce0"));
  EXPECT_EQ(Prefs::GetInt("SwitchCN", -1), 0);
  EXPECT_EQ(Prefs::GetInt("ControlSelected", -1), 1);
  EXPECT_FALSE(g.Shown("ControlSelectionPanel"));
  EXPECT_TRUE(g.Shown("StreeingButton"));
  EXPECT_FALSE(g.Shown("VehicleSteer1"));

  g.game.Restart();
  g.game.h().StepSeconds(0.2);
  g.Enter("RivexGamePlay");
  EXPECT_FALSE(g.Shown("ControlSelectionPanel")) << "asked once";
  EXPECT_TRUE(g.Shown("StreeingButton"));
}

// Stored arrows show the arrows; switching shows the wheel and stores it; switching again toggles back.
TEST(HudMenuListenerTest, StoredArrowsShowAndASwitchStoresTheWheel) {
  Game g;
  Prefs::SetInt("ControlSelected", 1);
  Prefs::SetInt("SwitchCN", 1);
  g.Enter("RivexGamePlay");
  EXPECT_TRUE(g.Shown("VehicleSteer-1"));
  EXPECT_TRUE(g.Shown("VehicleSteer1"));
  EXPECT_FALSE(g.Shown("StreeingButton"));
  EXPECT_FALSE(g.Shown("ControlSelectionPanel"));
  g.hud().SwitchControl();
  EXPECT_TRUE(g.Shown("StreeingButton"));
  EXPECT_FALSE(g.Shown("VehicleSteer1"));
  EXPECT_EQ(Prefs::GetInt("SwitchCN", -1), 0);
  g.hud().SwitchControl();
  EXPECT_TRUE(g.Shown("VehicleSteer1"));
  EXPECT_EQ(Prefs::GetInt("SwitchCN", -1), 1);
}

// Without a Game_Manager the HUD's pause freezes the game at once and opens the menu only after
// three seconds of real time, behind the loading image.
TEST(HudMenuListenerTest, PauseInAModeSceneWaitsThreeRealSeconds) {
  Game g;
  Prefs::SetInt("ControlSelected", 1);
  g.EnterModeLike();
  ASSERT_EQ(game::Game_Manager::Instance(), nullptr);
  ASSERT_TRUE(engine::uitest::ClickButton("btnPause"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(g.Shown("LoadingImg"));
  EXPECT_FALSE(engine::uitest::ClickButton("btnPause")) << "the button is held until the menu";
  g.game.h().StepSeconds(2.8);
  EXPECT_EQ(g.game.h().Find("PauseMenu(Clone)"), nullptr);
  g.game.h().StepSeconds(0.3);
  EXPECT_NE(g.game.h().Find("PauseMenu(Clone)"), nullptr);
  EXPECT_FALSE(g.Shown("LoadingImg"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// The level's car goes back on its reset point at rest and stays a dynamic body; with no level manager
// the call is refused and logged.
TEST(HudMenuListenerTest, ResetCarPutsTheLevelCarOnItsResetPoint) {
  Game g;
  Prefs::SetInt("ControlSelected", 1);
  g.EnterModeLike();
  engine::GameObject* car = engine::GameObject::Create("LevelCar");
  car->transform().SetPosition({40, 1, 12});
  car->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
  auto* body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(900);
  engine::GameObject* point = engine::GameObject::Create("ResetPoint");
  point->transform().SetPosition({-5, 0.8f, 3});
  point->transform().SetEulerAngles({0, 90, 0});
  g.game.h().Step();

  g.hud().ResetCar();
  EXPECT_EQ(g.game.log().Count("HudMenuListener.ResetCar: no level car or reset point"), 1);
  EXPECT_NEAR(car->transform().position().x, 40, 1e-4) << "nothing moved";

  engine::Ref<engine::GameObject> carRef(car);
  engine::Ref<engine::Transform> pointRef(&point->transform());
  g.hud().levelCar = [carRef, pointRef] {
    return game::CarReset{carRef, pointRef->position(), pointRef->rotation()};
  };
  body->SetVelocity({0, 0, 25});
  body->SetAngularVelocity({0, 3, 0});
  g.hud().ResetCar();
  EXPECT_NEAR(glm::distance(car->transform().position(), glm::vec3(-5, 0.8f, 3)), 0, 1e-4);
  EXPECT_NEAR(car->transform().eulerAngles().y, 90, 0.1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-4) << "a reset car stops";
  EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-4);
}

}  // namespace
