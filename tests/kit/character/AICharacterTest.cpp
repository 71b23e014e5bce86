/*
 * Puts pedestrians and police into a small world with two buildings and judges them by where they
 * are, whom they hurt and which events they raise over simulated time. The fixture builds the
 * floor and walls, then the navigation mesh, and Spawn assembles characters that move on it.
 * Pedestrians wander, flee from an attacker and react to threats; officers chase or keep their
 * distance and attack the player. Time passes only when a test steps the harness, at 50 steps to
 * the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CharacterTestWorld.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "kit/character/AIArmedPolice.h"
#include "kit/character/AIMeleePolice.h"
#include "kit/character/AIPedestrian.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterManager.h"
#include "kit/character/Threats.h"

using namespace engine;
using namespace character_test;

namespace {

// Each test starts with a fresh world. The floor and both blocks have to exist before BuildNav, or
// the mesh would run through the buildings.
class AI : public CharacterWorld {
 protected:
  void SetUp() override {
    Floor(30);
    // Centre and full size: this building covers x from 6 to 10 and z from -2 to 2, and a centre
    // height of 1.5 stands its 3 m walls on the ground.
    Block(glm::vec3(8, 1.5f, 0), glm::vec3(4, 3, 4));
    Block(glm::vec3(-8, 1.5f, 8), glm::vec3(6, 3, 3));
    BuildNav();
  }
  // A navigation-driven character: kinematic capsule, health, agent, then its brain.
  template <typename Brain>
  Brain* Spawn(const char* name, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    kit::AddCharacterBody(*go, {.kinematic = true});
    go->AddComponent<kit::Health>();
    go->AddComponent<NavMeshAgent>()->SetRadius(0.35f);
    go->AddComponent<kit::MeleeManager>();
    go->AddComponent<kit::ShooterManager>();
    // Added last, so the health, agent and managers already exist when the brain joins them. The
    // game object owns the brain, and the returned pointer is good only as long as that object.
    return go->AddComponent<Brain>();
  }
};

TEST_F(AI, PedestriansWanderAndStayOnTheMesh) {
  std::vector<kit::AIPedestrian*> walkers;
  for (int i = 0; i < 6; ++i) {
    // The starting points run along x from -12 to 8 in steps of 4, all at z = -10 and clear of the
    // buildings.
    walkers.push_back(Spawn<kit::AIPedestrian>("Pedestrian", glm::vec3(-12 + 4 * i, 0, -10)));
  }
  std::vector<glm::vec3> start;
  for (auto* w : walkers) start.push_back(w->transform().position());
  std::vector<float> travelled(walkers.size(), 0.0f);
  std::vector<glm::vec3> last = start;
  int offMesh = 0;
  for (int sample = 0; sample < 60; ++sample) {  // 30 s
    // 25 steps are half a second, so 60 samples make up the 30 seconds.
    h.Step(25);
    for (size_t i = 0; i < walkers.size(); ++i) {
      const glm::vec3 p = walkers[i]->transform().position();
      NavMeshHit hit;
      // The search reaches a little further than the 0.2 allowed, and finding no mesh at all
      // counts as a miss too. Misses are added up, so a stray walker gives one failure and not one
      // per sample.
      if (!NavMesh::SamplePosition(p, 0.3f, hit) || hit.distance > 0.2f) ++offMesh;
      // These are the bounds of the first building: within 2 m of its centre at x = 8, z = 0 on
      // both axes.
      EXPECT_FALSE(std::abs(p.x - 8) < 2 && std::abs(p.z) < 2) << "inside a building";
      travelled[i] += Flat(p, last[i]);
      last[i] = p;
    }
  }
  EXPECT_EQ(offMesh, 0);
  for (size_t i = 0; i < walkers.size(); ++i) {
    // The distance sums straight lines between samples, so it can only understate the path. 15 m
    // in 30 s is an average of 0.5 m/s, which leaves room for pauses.
    EXPECT_GT(travelled[i], 15.0f) << "walker " << i << " kept walking";
  }
  EXPECT_NE(walkers[0]->agent()->destination(), walkers[1]->agent()->destination()) << "own random goals";
}

TEST_F(AI, HurtPedestrianRaisesEventsAndFlees) {
  auto* walker = Spawn<kit::AIPedestrian>("Pedestrian", glm::vec3(0, 0, -10));
  GameObject* attacker = GameObject::Create("Attacker");
  attacker->transform().SetPosition(glm::vec3(0, 0, -12));
  int damaged = 0, died = 0;
  walker->onReceivedDamage.AddListener([&](const kit::DamageInfo& d) {
    ++damaged;
    EXPECT_EQ(d.source, attacker);
  });
  walker->onDeath.AddListener([&](const kit::DamageInfo&) { ++died; });
  h.Step(5);
  walker->health()->TakeDamage(30, attacker);
  // Checked before any step, so fleeing has to start inside TakeDamage itself.
  EXPECT_TRUE(walker->isFleeing());
  h.Step(100);
  // The attacker stands at z = -12 behind a walker at -10, so away means towards larger z; passing
  // -6 takes at least 4 m in two seconds.
  EXPECT_GT(walker->transform().position().z, -6.0f) << "ran away from the attacker";
  walker->health()->TakeDamage(80, attacker);
  // This blow lands on a walker the one before has killed. It must raise neither event, which
  // leaves two damage events, from the 30 and the first 80, and one death.
  walker->health()->TakeDamage(80, attacker);
  EXPECT_EQ(damaged, 2);
  EXPECT_EQ(died, 1);
  const glm::vec3 fell = walker->transform().position();
  h.Step(100);
  EXPECT_LT(Flat(walker->transform().position(), fell), 0.1f) << "the dead stay put";
}

// Danger on the threat channel: shots near a passer-by send it running away from them, a car only
// when it comes at the passer-by, and then out of its path, to the side.
TEST_F(AI, PedestriansRunFromGunfireAndOutOfACarsWay) {
  struct Case {
    const char* what;
    kit::ThreatKind kind;
    glm::vec3 from;       // relative to the walker
    glm::vec3 direction;  // of the danger
    bool flees;
    glm::vec3 away;  // the way it should run (zero: anywhere)
  } const cases[] = {
      {"shot nearby", kit::ThreatKind::Gunfire, {0, 0, -6}, {0, 0, 1}, true, {0, 0, 1}},
      {"shot far away", kit::ThreatKind::Gunfire, {0, 0, -45}, {0, 0, 1}, false, {}},
      {"car coming at it", kit::ThreatKind::Vehicle, {-1, 0, -12}, {0, 0, 1}, true, {1, 0, 0}},
      {"car driving away", kit::ThreatKind::Vehicle, {-1, 0, -12}, {0, 0, -1}, false, {}},
      {"car passing well clear", kit::ThreatKind::Vehicle, {-9, 0, -12}, {0, 0, 1}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* walker = Spawn<kit::AIPedestrian>("Pedestrian", glm::vec3(0, 0, -8));
    // Far longer than the case runs, so any movement measured below comes from the threat and not
    // from wandering.
    walker->pauseSeconds = 100;  // stands still unless something happens
    h.Step(10);
    const glm::vec3 before = walker->transform().position();
    kit::Threat threat;
    threat.kind = c.kind;
    // The rows are relative to where the walker stands. The car that passes well clear is 15 m
    // off, from 9 across and 12 along, so it is inside the radius of 30 and is ignored for its
    // path alone; the far shot at 45 m is outside it.
    threat.position = before + c.from;
    threat.direction = c.direction;
    threat.radius = 30;
    kit::RaiseThreat(threat);
    // No step lies in between: the walker has to decide while RaiseThreat is running.
    EXPECT_EQ(walker->isFleeing(), c.flees);
    h.Step(75);
    const glm::vec3 moved = walker->transform().position() - before;
    if (c.flees) {
      // Only movement along the expected direction counts. The car comes up 1 m to the walker's
      // left along z, so the walker must gain over 2 m in x; running straight ahead of the car
      // would score nothing.
      EXPECT_GT(glm::dot(moved, c.away), 2.0f);
    } else {
      EXPECT_LT(glm::length(moved), 0.5f);
    }
    // Removed at once, so this walker cannot react to the next threat or stand where the next one
    // spawns.
    DestroyImmediate(&walker->gameObject());
  }
  // A disabled passer-by hears nothing.
  auto* deaf = Spawn<kit::AIPedestrian>("Pedestrian", glm::vec3(0, 0, -8));
  h.Step(2);
  deaf->SetEnabled(false);
  // Raised at the walker's own position, so distance cannot be the reason it stays calm.
  kit::RaiseThreat({kit::ThreatKind::Gunfire, deaf->transform().position(), {}, 30});
  EXPECT_FALSE(deaf->isFleeing());
}

TEST_F(AI, MeleePoliceRunsTheTargetDownAndPunches) {
  GameObject* player = Player(glm::vec3(-15, 0.02f, 15));  // beyond a building from the officer
  auto* health = player->GetComponent<kit::Health>();
  auto* cop = Spawn<kit::AIMeleePolice>("AI_MelePolice", glm::vec3(15, 0, -5));
  int punches = 0;
  // Adds up hits rather than swings, so punches that miss do not upset the health sum below.
  cop->GetComponent<kit::MeleeManager>()->onStrike.AddListener(
      [&](const kit::BlowResult& b) { punches += b.hits; });
  // Allows up to 30 seconds, 50 steps each, for the way round the building.
  const bool reached = h.StepUntil([&] { return health->currentHealth() < 100; }, 50 * 30);
  ASSERT_TRUE(reached) << "officer ended at " << cop->transform().position().x << ", "
                       << cop->transform().position().z;
  EXPECT_LE(Flat(cop->transform().position(), player->transform().position()), cop->punchDistance + 0.1f);
  EXPECT_TRUE(cop->isPunching());
  h.StepGameSeconds(2.0);
  EXPECT_GE(punches, 4) << "keeps punching at the fists' interval";
  // Health must fall by exactly one fist's damage per counted hit, so damage from elsewhere or an
  // unreported blow would show up.
  EXPECT_FLOAT_EQ(health->currentHealth(),
                  100 - punches * cop->GetComponent<kit::MeleeManager>()->fists.damage);

  // The target runs off: the officer follows.
  player->transform().SetPosition(glm::vec3(-20, 0.02f, -20));
  h.StepGameSeconds(1.0);
  EXPECT_FALSE(cop->isPunching());
  EXPECT_TRUE(h.StepUntil([&] { return cop->isPunching(); }, 50 * 20));
}

TEST_F(AI, ArmedPoliceKeepsItsDistanceAndShoots) {
  struct Case {
    const char* what;
    glm::vec3 copAt;
  };
  // The first officer starts about 20.9 m from the player and must close in; the second starts
  // about 2.8 m away and must back off.
  const Case cases[] = {{"from far", {20, 0, -20}}, {"from too near", {-2, 0, -12}}};
  for (const Case& c : cases) {
    GameObject* player = Player(glm::vec3(0, 0.02f, -14));
    auto* health = player->GetComponent<kit::Health>();
    auto* cop = Spawn<kit::AIArmedPolice>("AIPoliceManBlue", c.copAt);
    int deaths = 0;
    health->onDeath.AddListener([&](const kit::DamageInfo&) { ++deaths; });
    h.StepGameSeconds(8.0);
    const float d = Flat(cop->transform().position(), player->transform().position());
    // The margin of 0.75 on both limits allows for an officer that is still adjusting when the
    // distance is read.
    EXPECT_GE(d, cop->minDistance - 0.75f) << c.what;
    EXPECT_LE(d, cop->maxDistance + 0.75f) << c.what;
    EXPECT_LT(health->currentHealth(), 100) << c.what;
    h.StepGameSeconds(20.0);
    EXPECT_TRUE(health->isDead()) << c.what;
    EXPECT_EQ(deaths, 1) << c.what;
    int shotsAfter = 0;
    // Subscribed only once the player is dead, so any shot counted here was fired at a body.
    cop->GetComponent<kit::ShooterManager>()->onShot.AddListener(
        [&](const kit::ShotResult&) { ++shotsAfter; });
    h.StepGameSeconds(2.0);
    EXPECT_EQ(shotsAfter, 0) << c.what << ": no shooting at the dead";
    // Both go before the next case, so the next officer meets only its own player. It also ends
    // the listeners that refer to this round's counters while those counters still exist.
    DestroyImmediate(player);
    DestroyImmediate(&cop->gameObject());
  }
}

}  // namespace
