#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <glm/glm.hpp>

#include <cstdio>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/police/AIVehicleChasePlayer.h"
#include "game/police/DistantDespawner.h"
#include "game/police/PoliceMarksman.h"
#include "kit/character/AIArmedPolice.h"
#include "kit/traffic/RoadChaseDriver.h"
#include "tests/game/police/PoliceGame.h"

namespace {

using engine::GameObject;
using police_test::PoliceGame;

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Out of the start car (it stands in the road) and onto the pavement, well away from it, to a spot with
// nothing solid within reach to hide behind.
void OnOpenPavement(PoliceGame& g) {
  engine::Transform& car = g.player().transform();
  const glm::vec3 along = car.forward();
  ASSERT_TRUE(g.LeaveStartCar());
  const glm::vec3 from = g.player().transform().position();
  const glm::vec3 side(along.z, 0, -along.x);
  for (float d : {25.0f, -25.0f, 35.0f, -35.0f, 45.0f, -45.0f}) {
    for (float across : {9.0f, -9.0f}) {
      engine::NavMeshHit hit;
      if (!engine::NavMesh::SamplePosition(from + along * d + side * across, 2.0f, hit,
                                           engine::NavAreaBit(engine::kNavSidewalkArea)))
        continue;
      if (!engine::Physics::OverlapSphere(hit.position + glm::vec3(0, 1.4f, 0), 1.1f,
                                          engine::LayerMask::kDefaultRaycastLayers,
                                          engine::QueryTriggerInteraction::Ignore)
               .empty())
        continue;
      g.player().transform().SetPosition(hit.position);
      g.h().Step(10);
      ASSERT_LT(Flat(g.player().transform().position(), hit.position), 1.0f);
      return;
    }
  }
  FAIL() << "no open pavement near " << from.x << "," << from.z;
}

// Wanted by police cars while standing on the pavement: the cars come from blocks away, through
// the junctions between, and at least one gets to the player within a minute.
TEST(CityChaseTest, PoliceCarsReachAPlayerOnThePavement) {
  PoliceGame g;
  OnOpenPavement(g);
  g.wanted().CallPoliceCars();
  ASSERT_EQ(g.stars(), 5);
  ASSERT_EQ(g.budget().maxVehicles, 4);
  const glm::vec3 player = g.player().transform().position();

  float nearest = 1e9f;
  float farthestStart = 0;
  std::map<const kit::RoadChaseDriver*, float> startedAt;
  int cars = 0;
  const double start = engine::Time::timeAsDouble();
  g.h().StepUntil(
      [&] {
        for (auto* chase : GameObject::FindObjectsOfType<game::AIVehicleChasePlayer>(true)) {
          auto* driver = chase->GetComponent<kit::RoadChaseDriver>();
          const float d = Flat(chase->transform().position(), player);
          if (driver && startedAt.emplace(driver, d).second) {
            ++cars;
            farthestStart = std::max(farthestStart, d);
          }
          nearest = std::min(nearest, d);
        }
        return nearest <= 15.0f || engine::Time::timeAsDouble() - start > 60.0;
      },
      60 * 70);
  EXPECT_LE(nearest, 15.0f) << "after " << engine::Time::timeAsDouble() - start << " s, " << cars << " cars";
  EXPECT_GT(farthestStart, 40.0f) << "they came from a distance";
  // A car wedged for good is handed to its despawner, which takes it away once nobody sees it.
  for (auto* chase : GameObject::FindObjectsOfType<game::AIVehicleChasePlayer>(true)) {
    auto* driver = chase->GetComponent<kit::RoadChaseDriver>();
    auto* despawner = chase->GetComponent<game::DistantDespawner>();
    if (driver && despawner && chase->enabled()) {
      EXPECT_EQ(despawner->stranded, driver->stranded()) << chase->name();
    }
  }
}

// Three armed officers against a player who stands in the open: it hurts, but there is time. Once
// five stars show, the same officers shoot far straighter and harder.
TEST(CityChaseTest, TwoStarsLeaveTimeToActAndFiveStarsDoNot) {
  PoliceGame g;
  OnOpenPavement(g);
  g.wanted().PoliceHit();
  ASSERT_EQ(g.stars(), 2);
  const float full = g.health().currentHealth();
  ASSERT_TRUE(g.h().StepUntil([&] { return g.health().currentHealth() < full; }, 60 * 60)) << "nobody shot";
  const double firstHit = engine::Time::timeAsDouble();
  g.h().StepGameSeconds(15);
  const float afterFifteen = g.health().currentHealth();
  EXPECT_FALSE(g.health().isDead());
  EXPECT_LT(afterFifteen, full - 10) << "hurt, not grazed";
  for (auto* aim : GameObject::FindObjectsOfType<game::PoliceMarksman>()) EXPECT_EQ(aim->appliedStars(), 2);

  g.wanted().ShowStars(1, 5, true);
  const float lostAtTwo = full - afterFifteen;
  const double fiveFrom = engine::Time::timeAsDouble();
  g.h().StepUntil([&] { return g.health().isDead() || engine::Time::timeAsDouble() - fiveFrom >= 15; },
                  60 * 20);
  const float lostAtFive = afterFifteen - g.health().currentHealth();
  EXPECT_TRUE(g.health().isDead() || lostAtFive > 2 * lostAtTwo)
      << "two stars: " << lostAtTwo << " in 15 s from " << firstHit << "; five: " << lostAtFive;
}

}  // namespace
