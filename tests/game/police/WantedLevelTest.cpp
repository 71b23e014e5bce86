#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Overlay.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiTesting.h"
#include "kit/traffic/VehicleRecord.h"
#include "tests/game/police/PoliceGame.h"

namespace {

using police_test::PoliceGame;

// Pedestrian hits: the second brings star 1 and one melee officer; a third changes nothing.
// Police hits: the first shows stars 1-2, each one adds three armed officers to the cap.
TEST(WantedLevelTest, HitsClimbToTheirStarsAndNoFurther) {
  PoliceGame g;
  auto& w = g.wanted();
  auto& b = g.budget();
  ASSERT_EQ(g.stars(), 0);
  ASSERT_EQ(w.Star[0]->name(), "Star0") << "the HUD's stars, leftmost first";
  w.PedestrianHit();
  EXPECT_EQ(g.stars(), 0);
  EXPECT_EQ(b.maxHumans, 0);
  w.PedestrianHit();
  EXPECT_EQ(g.stars(), 1);
  EXPECT_TRUE(g.star(1));
  EXPECT_EQ(b.maxHumans, 1);
  EXPECT_EQ(b.humansTemplates, w.humanPoliceMele);
  EXPECT_TRUE(w.temp);
  w.PedestrianHit();
  EXPECT_EQ(w.counter, 3);
  EXPECT_EQ(b.maxHumans, 1);
  EXPECT_EQ(g.stars(), 1);

  w.PoliceHit();
  EXPECT_TRUE(g.star(1) && g.star(2));
  EXPECT_EQ(g.stars(), 2);
  EXPECT_EQ(b.maxHumans, 4);
  EXPECT_EQ(b.humansTemplates, w.humanPoliceShooter);
  w.PoliceHit();
  w.PoliceHit();
  EXPECT_EQ(b.maxHumans, 10);
  EXPECT_EQ(g.stars(), 2);
  EXPECT_EQ(g.game.log().Count("PoliceSHooter1"), 3);
}

// Police down once police were hit: all five stars and one police car, but only while the car cap
// is still low.
TEST(WantedLevelTest, PoliceDownBringsCarsOnlyWhileTheCapIsLow) {
  PoliceGame g;
  struct Case {
    int maxVehicles;
    int stars;
    int maxAfter;
  };
  for (const Case c : {Case{0, 5, 1}, Case{1, 5, 2}, Case{2, 0, 2}}) {
    SCOPED_TRACE(c.maxVehicles);
    auto& w = g.wanted();
    w.OnPlayerDead();
    w.policeCounter = 1;
    g.budget().maxVehicles = c.maxVehicles;
    g.budget().vehiclesTemplates.clear();
    const int spawnLines = g.game.log().Count("Vehicles Spawn");
    w.PoliceDown();
    EXPECT_EQ(g.stars(), c.stars);
    EXPECT_EQ(g.budget().maxVehicles, c.maxAfter);
    EXPECT_EQ(g.budget().vehiclesTemplates, c.stars ? w.policeVehicles : std::vector<std::string>{});
    EXPECT_EQ(g.game.log().Count("Vehicles Spawn"), spawnLines + (c.stars ? 1 : 0));
  }
}

// The first officers the spawner makes close the wave that called them: the melee wave at once,
// the armed wave once more than two police were created.
TEST(WantedLevelTest, WavesCloseOnceTheirOfficersExist) {
  PoliceGame g;
  auto& w = g.wanted();
  w.counter = 1;
  w.PedestrianHit();
  ASSERT_TRUE(g.h().StepUntil([&] { return g.spawner().policeCreated() >= 1; }, 600));
  g.h().Step();
  EXPECT_FALSE(w.temp);
  EXPECT_EQ(g.budget().maxHumans, 0);
  EXPECT_EQ(g.budget().humansTemplates, w.humanSimpleEmpty);
  engine::GameObject* melee = g.spawner().lastCreatedCharacter();
  ASSERT_NE(melee, nullptr);
  EXPECT_EQ(melee->name(), "AI_MelePolice(Clone)");
  EXPECT_TRUE(melee->CompareTag("Police"));

  w.PoliceHit();
  ASSERT_TRUE(g.h().StepUntil([&] { return g.spawner().policeCreated() >= 3; }, 600));
  g.h().Step();
  EXPECT_FALSE(w.temp1);
  EXPECT_EQ(g.budget().maxHumans, 0);
  EXPECT_EQ(g.game.log().Count("PoliceSHooter2"), 1);
  EXPECT_EQ(g.stars(), 2);
}

// A car the player drives into someone at speed reports it; a slow touch reports nothing, and
// neither does the same car rolling on once the player has got out.
TEST(WantedLevelTest, ThePlayersCarReportsWhoItRunsInto) {
  PoliceGame g;
  engine::GameObject* car = nullptr;
  for (kit::VehicleRecord* record : engine::GameObject::FindObjectsOfType<kit::VehicleRecord>()) {
    if (record->status == kit::VehicleStatus::Player) car = &record->gameObject();
  }
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->transform().Find("FrontTrigger"), nullptr);
  struct Case {
    const char* tag;
    float speed;  // m/s
    int pedestrianHits;
    int policeHits;
    bool onFoot = false;
  };
  auto* body = car->GetComponent<engine::Rigidbody>();
  int n = 0;
  for (const Case c : {Case{"Enemy", 1.5f, 0, 0}, Case{"Enemy", 9, 1, 0}, Case{"Police", 9, 1, 1},
                       Case{"Enemy", 9, 1, 1, true}}) {
    SCOPED_TRACE(c.tag + std::to_string(c.speed) + (c.onFoot ? " on foot" : ""));
    if (c.onFoot) {
      ASSERT_TRUE(g.LeaveStartCar());
    }
    const glm::vec3 ahead = car->transform().position() + car->transform().forward() * 4.0f;
    engine::GameObject* person = engine::GameObject::Create("Someone" + std::to_string(n++));
    person->SetTag(c.tag);
    person->transform().SetPosition(ahead);
    auto* box = person->AddComponent<engine::BoxCollider>();
    box->SetSize({0.6f, 1.8f, 0.6f});
    box->SetCenter({0, 0.9f, 0});
    person->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    for (int i = 0; i < 40; ++i) {
      body->SetVelocity(car->transform().forward() * c.speed);
      g.h().Step();
    }
    engine::Destroy(person);
    g.h().Step();
    EXPECT_EQ(g.wanted().counter, c.pedestrianHits);
    EXPECT_EQ(g.wanted().policeCounter, c.policeHits);
  }
}

// The player's death puts every star out; the counters stay for the next hits.
TEST(WantedLevelTest, ThePlayersDeathHidesTheStars) {
  PoliceGame g;
  ASSERT_TRUE(engine::uitest::ClickButton("GetOutVehicle"));
  g.h().Step();
  g.wanted().ShowStars(1, 5, true);
  ASSERT_EQ(g.stars(), 5);
  g.health().TakeDamage(1000);
  g.h().Step();
  EXPECT_EQ(g.stars(), 0);
}

// The developer's status: live police against the caps, and the frame rate to one decimal.
TEST(WantedLevelTest, StatusOverlayShowsTheBudget) {
  PoliceGame g;
  g.budget().showStatus = true;
  g.budget().maxHumans = 4;
  g.budget().currentHumans = 1;
  g.h().StepSeconds(1.0);
  EXPECT_TRUE(engine::Overlay::Shows("Max Vehicles: 0/0"));
  EXPECT_TRUE(engine::Overlay::Shows("Max Humans: 1/4"));
  EXPECT_TRUE(engine::Overlay::Shows("FPS: 60.0"));
  g.budget().showStatus = false;
  g.h().Step(2);
  EXPECT_FALSE(engine::Overlay::Shows("FPS: "));
}

}  // namespace
