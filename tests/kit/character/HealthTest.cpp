/*
 * Checks the health component by itself, without physics or stepped frames: damage and healing are
 * called directly and act at once. Listeners count the damage and death events, and those counts
 * are compared together with the remaining health. Health starts at 100, stops at zero, and after
 * death takes neither damage nor healing until it is revived.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "kit/character/Health.h"

using namespace engine;

namespace {

TEST(Health, DamageSequences) {
  struct Case {
    const char* what;
    std::vector<float> hits;
    float expected;
    int damagedEvents;
    bool dead;
  };
  // An event belongs to a hit that counts: 60 then 50 gives 40, then 0, and two events, while 100,
  // 10, 20 gives only one because the last two find it dead.
  const Case cases[] = {
      {"two hits", {30, 30}, 40, 2, false},
      {"exactly lethal", {100}, 0, 1, true},
      {"overkill clamps at zero", {60, 50}, 0, 2, true},
      {"nothing and negative change nothing", {0, -5}, 100, 0, false},
      {"hits after death are ignored", {100, 10, 20}, 0, 1, true},
      {"tiny hits add up", {0.25f, 0.25f, 0.5f}, 99, 3, false},
  };
  Harness h;
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Victim");
    GameObject* shooter = GameObject::Create("Shooter");
    auto* health = go->AddComponent<kit::Health>();
    int damaged = 0, deaths = 0;
    float lastAmount = 0;
    GameObject* lastSource = nullptr;
    health->onDamaged.AddListener([&](const kit::DamageInfo& d) {
      ++damaged;
      lastAmount = d.amount;
      lastSource = d.source;
    });
    health->onDeath.AddListener([&](const kit::DamageInfo&) {
      ++deaths;
      EXPECT_TRUE(health->isDead()) << c.what << ": dead by the time the event runs";
    });
    for (float hit : c.hits) health->TakeDamage(hit, shooter);
    EXPECT_FLOAT_EQ(health->currentHealth(), c.expected) << c.what;
    EXPECT_EQ(damaged, c.damagedEvents) << c.what;
    EXPECT_EQ(deaths, c.dead ? 1 : 0) << c.what;
    EXPECT_EQ(health->isDead(), c.dead) << c.what;
    // Without an event the source is still null and the amount still 0, so there is nothing to
    // compare.
    if (damaged > 0) {
      EXPECT_EQ(lastSource, shooter) << c.what;
      EXPECT_GT(lastAmount, 0) << c.what;
    }
    DestroyImmediate(go);
    DestroyImmediate(shooter);
  }
}

TEST(Health, HealsPastTheMaximumButNotTheDead) {
  Harness h;
  auto* health = GameObject::Create("Hero")->AddComponent<kit::Health>();
  health->SetMaxHealth(100);
  health->Heal(180);  // rewards lift health above the maximum on purpose
  EXPECT_FLOAT_EQ(health->currentHealth(), 280);
  EXPECT_FLOAT_EQ(health->maxHealth(), 100);
  // More than the 280 it holds, so the raised health cannot survive it.
  health->TakeDamage(1000);
  health->Heal(50);
  EXPECT_TRUE(health->isDead());
  EXPECT_FLOAT_EQ(health->currentHealth(), 0);
  health->Revive();
  EXPECT_FALSE(health->isDead());
  // Revived at the maximum, not at the 280 it had reached before.
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
}

}  // namespace
