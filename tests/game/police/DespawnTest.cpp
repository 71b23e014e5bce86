#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/police/DistantDespawner.h"
#include "tests/game/police/PoliceGame.h"

namespace {

using engine::GameObject;
using police_test::PoliceGame;

// Behind every enabled camera, this far from the player: far and unseen.
glm::vec3 FarBehind(PoliceGame& g, float distance) {
  glm::vec3 back(0.0f);
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (camera->enabled() && camera->gameObject().activeInHierarchy()) back -= camera->transform().forward();
  }
  back.y = 0;
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0, 0, -1);
  return g.spawner().player()->position() + back * distance;
}

// Officers the spawner makes, as the wanted level asks for them.
std::vector<GameObject*> Spawned(PoliceGame& g, const char* path, int count) {
  g.budget().humansTemplates = {path};
  g.budget().maxHumans = count;
  EXPECT_TRUE(g.h().StepUntil([&] { return g.budget().currentHumans >= count; }, 1200));
  g.budget().maxHumans = 0;
  std::vector<GameObject*> out;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Police")) {
    if (go->GetComponent<game::DistantDespawner>()) out.push_back(go);
  }
  return out;
}

// Two melee officers out: the first one lost from view far away only lowers the police counter
// and the budget's live count (once, by the spawner); the last one takes star 1 and the counters.
TEST(DespawnTest, TheLastFarMeleeOfficerTakesStarOne) {
  PoliceGame g;
  std::vector<GameObject*> cops = Spawned(g, "Police/AI_MelePolice", 2);
  ASSERT_EQ(cops.size(), 2u);
  ASSERT_EQ(g.spawner().policeCreated(), 2);
  g.wanted().counter = 2;
  g.wanted().ShowStars(1, 2, true);
  cops[0]->transform().SetPosition(FarBehind(g, 135));
  g.h().Step(3);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Police").size(), 1u);
  EXPECT_EQ(g.spawner().policeCreated(), 1);
  EXPECT_EQ(g.budget().currentHumans, 1) << "counted gone once";
  EXPECT_EQ(g.stars(), 2);
  EXPECT_EQ(g.wanted().counter, 2);

  cops[1]->transform().SetPosition(FarBehind(g, 135));
  g.h().Step(3);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Police").size(), 0u);
  EXPECT_FALSE(g.star(1));
  EXPECT_TRUE(g.star(2)) << "a melee officer clears star 1 only";
  EXPECT_EQ(g.wanted().counter, 0);
  EXPECT_EQ(g.budget().currentHumans, 0);
}

// An armed officer far away with the counter at 2 passes two name tests, lowering it twice, and
// the second clears the stars and the whole budget. Until its despawner acts, nothing else
// removes it out there.
TEST(DespawnTest, AFarArmedOfficerClearsEverything) {
  PoliceGame g;
  std::vector<GameObject*> cops = Spawned(g, "Police/AIPoliceManBlue", 1);
  ASSERT_EQ(cops.size(), 1u);
  g.spawner().SetPoliceCreated(2);
  g.wanted().ShowStars(1, 5, true);
  g.wanted().counter = 3;
  g.wanted().policeCounter = 2;
  g.budget().maxVehicles = 4;
  g.budget().currentVehicles = 2;
  auto* despawner = cops[0]->GetComponent<game::DistantDespawner>();
  despawner->SetEnabled(false);
  cops[0]->transform().SetPosition(FarBehind(g, 135));
  g.h().StepSeconds(2);
  ASSERT_NE(GameObject::FindWithTag("Police"), nullptr) << "the spawner leaves far police alone";
  EXPECT_EQ(g.stars(), 5);

  despawner->SetEnabled(true);
  g.h().Step(3);
  EXPECT_EQ(GameObject::FindWithTag("Police"), nullptr);
  EXPECT_EQ(g.spawner().policeCreated(), 0);
  EXPECT_EQ(g.stars(), 0);
  EXPECT_EQ(g.wanted().counter, 0);
  EXPECT_EQ(g.wanted().policeCounter, 0);
  EXPECT_EQ(g.budget().maxVehicles, 0);
  EXPECT_EQ(g.budget().maxHumans, 0);
  EXPECT_EQ(g.budget().currentVehicles, 0);
  EXPECT_EQ(g.budget().currentHumans, 0);
}

// Near, or far but in view, a unit stays.
TEST(DespawnTest, NearOrSeenUnitsStay) {
  PoliceGame g;
  std::vector<GameObject*> cops = Spawned(g, "Police/AI_MelePolice", 1);
  ASSERT_EQ(cops.size(), 1u);
  engine::Camera* view = nullptr;
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    // The view the player sees, not the maps' cameras looking down on the city.
    if (camera->enabled() && camera->gameObject().activeInHierarchy() &&
        camera->gameObject().CompareTag("MainCamera"))
      view = camera;
  }
  ASSERT_NE(view, nullptr);
  const glm::vec3 player = g.spawner().player()->position();
  cops[0]->transform().SetPosition(FarBehind(g, 60));
  g.h().Step(3);
  EXPECT_NE(GameObject::FindWithTag("Police"), nullptr) << "near";
  glm::vec3 ahead = view->transform().forward();
  ahead.y = 0;
  // Seen is what the last drawn frame saw: the officer is in view before the distance counts.
  auto* despawner = cops[0]->GetComponent<game::DistantDespawner>();
  despawner->clearDistance = 1000;
  cops[0]->transform().SetPosition(player + glm::normalize(ahead) * 120.0f);
  g.h().Step(2);
  despawner->clearDistance = 100;
  g.h().Step(3);
  EXPECT_NE(GameObject::FindWithTag("Police"), nullptr) << "in view";
}

// A chase car that can go no further (here on its roof) is taken away once no camera sees it
// (the mini map's included), short of the clear distance too; one in view stays where it is.
TEST(DespawnTest, AStrandedChaseCarGoesOnceUnseenShortOfTheClearDistance) {
  PoliceGame g;
  const glm::vec3 player = g.spawner().player()->position();
  glm::vec3 ahead(0.0f);
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (camera->enabled() && camera->gameObject().activeInHierarchy() &&
        camera->gameObject().CompareTag("MainCamera"))
      ahead = camera->transform().forward();
  }
  ahead.y = 0;
  ASSERT_GT(glm::length(ahead), 1e-3f);
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "in view" : "behind");
    const glm::vec3 at = seen ? player + glm::normalize(ahead) * 30.0f : FarBehind(g, 85);
    engine::Ref<GameObject> car =
        engine::Instantiate(engine::Resources::Load("Police/PoliceVehicleSimple"), at + glm::vec3(0, 1.5f, 0),
                            glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
    ASSERT_TRUE(car);
    g.h().StepGameSeconds(4);
    EXPECT_EQ(car.get() == nullptr, !seen);
    if (GameObject* left = car.get()) {
      EXPECT_TRUE(left->GetComponent<game::DistantDespawner>()->stranded);
      engine::Destroy(left);
      g.h().Step();
    }
  }
}

}  // namespace
