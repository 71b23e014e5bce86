/*
 * Calls the weapon components directly, without going through keys or buttons, and checks what
 * each shot, blow or equip request returns and what it does to health and ammunition. FireAt
 * reports an outcome along with the ray's origin, end and hit, so a refused shot can be told from
 * a miss. The fixture's shooter carries a gun and melee component but no slots or ammunition;
 * tests that need those add them. Time advances only where a test steps it, which is what the
 * interval and reload checks depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CharacterTestWorld.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/character/AIArmedPolice.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/ItemSlot.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterInput.h"
#include "kit/character/ShooterManager.h"

using namespace engine;
using namespace character_test;

namespace {

class Weapons : public CharacterWorld {
 protected:
  // A standing target with health and a kinematic capsule, facing the shooter.
  kit::Health* Target(const glm::vec3& at, const char* name = "Target") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    kit::AddCharacterBody(*go, {.kinematic = true});
    return go->AddComponent<kit::Health>();
  }
  // With no equip slots or ammunition attached, the gun fires from its own weapon settings and
  // does not run dry.
  GameObject* Shooter(const glm::vec3& at) {
    GameObject* go = Player(at, "Shooter");
    go->AddComponent<kit::ShooterManager>();
    go->AddComponent<kit::MeleeManager>();
    return go;
  }
};

TEST_F(Weapons, ShotsDamageWhatTheRayHits) {
  struct Case {
    const char* what;
    glm::vec3 aimAt;  // relative to the target's feet
    bool wall;
    bool damages;
  };
  const Case cases[] = {
      {"chest", {0, 1.2f, 0}, false, true},
      {"beside it", {1.5f, 1.2f, 0}, false, false},
      {"over its head", {0, 3.0f, 0}, false, false},
      {"behind a wall", {0, 1.2f, 0}, true, false},
  };
  Floor();
  for (const Case& c : cases) {
    GameObject* shooter = Shooter(glm::vec3(0, 0, 0));
    kit::Health* target = Target(glm::vec3(0, 0, 10));
    // The wall is 0.5 m thick around z = 5, so its near face is at 4.75, where the blocked shot
    // must end.
    GameObject* wall = c.wall ? Block(glm::vec3(0, 1.5f, 5), glm::vec3(4, 3, 0.5f)) : nullptr;
    h.Step(2);
    auto* gun = shooter->GetComponent<kit::ShooterManager>();
    const kit::ShotResult shot = gun->FireAt(target->transform().position() + c.aimAt);
    EXPECT_TRUE(shot.fired()) << c.what;
    EXPECT_EQ(shot.damaged != nullptr, c.damages) << c.what;
    // A miss still counts as fired; only the health and the damaged pointer tell the two apart.
    EXPECT_FLOAT_EQ(target->currentHealth(), c.damages ? 100 - gun->weapon.damage : 100) << c.what;
    if (c.wall) {
      ASSERT_TRUE(shot.hit) << c.what;
      EXPECT_NEAR(shot.hit->point.z, 4.75f, 0.05f) << c.what;
    }
    EXPECT_FALSE(shooter->GetComponent<kit::Health>()->currentHealth() < 100) << c.what << ": not itself";
    DestroyImmediate(shooter);
    DestroyImmediate(&target->gameObject());
    if (wall) DestroyImmediate(wall);
  }
}

// A steady hand puts every round on the chest; a spread scatters them, the more the wider, and
// the officer's cone widens with the distance to the target and with its speed, up to its cap.
TEST_F(Weapons, SpreadScattersShotsInItsCone) {
  Floor();
  GameObject* shooter = Shooter(glm::vec3(0, 0, 0));
  kit::Health* target = Target(glm::vec3(0, 0, 12));
  h.Step(2);
  auto* gun = shooter->GetComponent<kit::ShooterManager>();
  // One shot goes off per 0.02 s frame, so any longer interval would refuse some of the 200.
  gun->weapon.fireInterval = 0;
  // Even if every one of the 600 rounds hit, the target would lose only 6 health and stay alive
  // through all three spreads.
  gun->weapon.damage = 0.01f;
  struct Case {
    float spread;
    int minHits, maxHits;  // of 200
  };
  const glm::vec3 chest = target->transform().position() + glm::vec3(0, 1.2f, 0);
  // The scatter is random, so hits are held between wide bounds. At 12 m a cone of 4 degrees
  // reaches about 0.84 m from the chest and one of 20 degrees about 4.4 m.
  for (const Case c : {Case{0, 200, 200}, Case{4, 40, 190}, Case{20, 1, 30}}) {
    int hits = 0;
    float widest = 0;
    for (int i = 0; i < 200; ++i) {
      const kit::ShotResult shot = gun->FireAt(chest, c.spread);
      if (shot.damaged) ++hits;
      const glm::vec3 dir = glm::normalize(shot.end - shot.origin);
      // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives no
      // number, hence the clamp.
      widest = std::max(widest, glm::degrees(std::acos(std::clamp(
                                    glm::dot(dir, glm::normalize(chest - shot.origin)), -1.0f, 1.0f))));
      h.Step();
    }
    EXPECT_GE(hits, c.minHits) << c.spread;
    EXPECT_LE(hits, c.maxHits) << c.spread;
    EXPECT_LE(widest, c.spread + 0.1f) << "inside the cone";
  }
  auto* officer = GameObject::Create("Officer")->AddComponent<kit::AIArmedPolice>();
  officer->spreadDegrees = 2;
  officer->spreadPerMetre = 0.5f;
  officer->spreadPerSpeed = 3;
  officer->maxSpreadDegrees = 20;
  // The arguments are distance and speed: 2 + 0.5 * 10 + 3 * 2 = 13, while 40 m at speed 5 would
  // give 37 and is cut to 20.
  EXPECT_FLOAT_EQ(officer->SpreadAt(0, 0), 2);
  EXPECT_FLOAT_EQ(officer->SpreadAt(10, 0), 7);
  EXPECT_FLOAT_EQ(officer->SpreadAt(10, 2), 13);
  EXPECT_FLOAT_EQ(officer->SpreadAt(40, 5), 20);
}

// Guns fire at their interval, from the clip, reload from the reserve when the clip runs dry, and
// only when a gun is in hand.
TEST_F(Weapons, GunInHandAmmunitionAndInterval) {
  Floor();
  GameObject* shooter = Shooter(glm::vec3(0));
  kit::Health* target = Target(glm::vec3(0, 0, 8));
  auto* ammo = shooter->AddComponent<kit::AmmoManager>();
  auto* slots = shooter->AddComponent<kit::EquipSlots>();
  auto* gun = shooter->GetComponent<kit::ShooterManager>();
  slots->SetWeapons({{"Bat", kit::WeaponKind::Melee, 25, 1.2f, 0.5f, 0, 0},
                     {"Pistol", kit::WeaponKind::Gun, 10, 50, 0.1f, 2, 3}});
  h.Step(2);
  const glm::vec3 chest = target->transform().position() + glm::vec3(0, 1.2f, 0);

  EXPECT_EQ(gun->FireAt(chest).outcome, kit::ShotOutcome::NoGun) << "unarmed";
  ASSERT_TRUE(slots->Equip(0));
  EXPECT_EQ(gun->FireAt(chest).outcome, kit::ShotOutcome::NoGun) << "a bat is no gun";
  // There are two weapons, so index 2 does not exist; a failed request leaves the bat in hand.
  EXPECT_FALSE(slots->Equip(2));
  EXPECT_EQ(slots->currentIndex(), 0);
  ASSERT_TRUE(slots->Equip(1));

  // clip 2, reserve 3: shot, too soon, the shot that empties the clip reloads 2 at once, the
  // reload runs, shot, shot reloading the last 1, shot, out of rounds.
  struct Step {
    // Counted from the previous step, not from the start. Zero steps no frame at all, so the
    // second shot comes at the same instant as the first.
    double waitSeconds;
    kit::ShotOutcome outcome;
    int clip, reserve;
  };
  // Clip and reserve show the state after the attempt. A reload fills the clip at once, so 2 and 1
  // can stand there while the outcome is still Reloading.
  const Step steps[] = {
      {0, kit::ShotOutcome::Fired, 1, 3},       {0, kit::ShotOutcome::TooSoon, 1, 3},
      {0.12, kit::ShotOutcome::Fired, 2, 1},    {0.12, kit::ShotOutcome::Reloading, 2, 1},
      {0.5, kit::ShotOutcome::Reloading, 2, 1}, {1.1, kit::ShotOutcome::Fired, 1, 1},
      {0.12, kit::ShotOutcome::Fired, 1, 0},    {0.12, kit::ShotOutcome::Reloading, 1, 0},
      {1.6, kit::ShotOutcome::Fired, 0, 0},     {0.12, kit::ShotOutcome::OutOfAmmo, 0, 0},
  };
  int fired = 0;
  for (const Step& s : steps) {
    if (s.waitSeconds > 0) h.StepGameSeconds(s.waitSeconds);
    const kit::ShotResult r = gun->FireAt(chest);
    EXPECT_EQ(r.outcome, s.outcome) << "shot " << fired << " at t=" << Time::timeAsDouble();
    fired += r.fired();
    const kit::AmmoState* a = ammo->state(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->clip, s.clip) << "at t=" << Time::timeAsDouble();
    EXPECT_EQ(a->reserve, s.reserve) << "at t=" << Time::timeAsDouble();
  }
  // Five shots fire, the 2 rounds in the clip plus the 3 in reserve, which leaves 50 health.
  EXPECT_FLOAT_EQ(target->currentHealth(), 100 - 10.0f * fired);
}

TEST_F(Weapons, BlowsHitWhatIsInFrontOnce) {
  Floor();
  GameObject* striker = Shooter(glm::vec3(0));
  kit::Health* front = Target(glm::vec3(0, 0, 1.1f), "Front");
  kit::Health* behind = Target(glm::vec3(0, 0, -1.1f), "Behind");
  kit::Health* far = Target(glm::vec3(0, 0, 3.0f), "Far");
  // Two colliders of one character count once.
  GameObject* hitBox = GameObject::Create("HitBox", &front->transform());
  // The box sits at chest height on the front target's own axis, so a blow that reaches the body
  // can find both colliders.
  hitBox->transform().SetLocalPosition(glm::vec3(0, 1.2f, 0));
  hitBox->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
  h.Step(2);
  auto* melee = striker->GetComponent<kit::MeleeManager>();
  const kit::BlowResult blow = melee->Strike();
  EXPECT_TRUE(blow.struck);
  EXPECT_EQ(blow.hits, 1);
  EXPECT_FLOAT_EQ(front->currentHealth(), 100 - melee->fists.damage);
  EXPECT_FLOAT_EQ(behind->currentHealth(), 100);
  EXPECT_FLOAT_EQ(far->currentHealth(), 100);
  EXPECT_FLOAT_EQ(striker->GetComponent<kit::Health>()->currentHealth(), 100);
  EXPECT_FALSE(melee->Strike().struck) << "within the blow interval";
  // One frame more than the interval, so rounding in the clock cannot leave the second blow just
  // short of it.
  h.StepGameSeconds(melee->fists.fireInterval + 0.02);
  EXPECT_TRUE(melee->Strike().struck);
  EXPECT_FLOAT_EQ(front->currentHealth(), 100 - 2 * melee->fists.damage);
}

TEST_F(Weapons, LockedItemSlotsDoNotEquip) {
  GameObject* go = Player(glm::vec3(0));
  auto* slots = go->AddComponent<kit::EquipSlots>();
  slots->SetWeapons({{"Pistol"}, {"Rifle"}});
  // Starts at a value other than the expected 1, so the check below proves that the event ran.
  int equipped = -2, openings = 0;
  slots->onEquipped.AddListener([&](int i) { equipped = i; });
  slots->onWeaponPanelOpened.AddListener([&](int n) { openings = n; });
  GameObject* button = GameObject::Create("RifleButton");
  auto* slot = button->AddComponent<kit::ItemSlot>();
  slot->itemIndex = 1;
  // Disabling the component is what locks the slot: Select then returns false and leaves the
  // character unarmed.
  slot->SetEnabled(false);
  EXPECT_FALSE(slot->Select(*slots));
  EXPECT_EQ(slots->currentIndex(), kit::EquipSlots::kUnarmed);
  slot->SetEnabled(true);
  EXPECT_TRUE(slot->Select(*slots));
  EXPECT_EQ(equipped, 1);
  EXPECT_EQ(slots->currentWeapon()->name, "Rifle");
  slots->OpenWeaponPanel();
  slots->OpenWeaponPanel();
  // The listener stores the number it is handed, so the event itself carries the running count of
  // openings.
  EXPECT_EQ(openings, 2);
}

// A weapon the game refuses is not equipped by any path: the wheel steps over it to the next one.
TEST_F(Weapons, ARefusedWeaponIsSteppedOver) {
  GameObject* go = Player(glm::vec3(0));
  auto* slots = go->AddComponent<kit::EquipSlots>();
  slots->SetWeapons({{"Pistol"}, {"Rifle"}, {"Sniper"}, {"Bat"}});
  auto* input = go->AddComponent<kit::ShooterInput>();
  // Asked with a weapon's index; here Rifle and Sniper are refused.
  slots->equipAllowed = [](int i) { return i != 1 && i != 2; };
  EXPECT_FALSE(slots->Equip(1));
  EXPECT_EQ(slots->currentIndex(), kit::EquipSlots::kUnarmed);
  // The ring is the four weapons and then the fists. From the fists, one step forward gives 0, the
  // next passes over 1 and 2 to 3, then come the fists and 0 again.
  const int forward[] = {0, 3, kit::EquipSlots::kUnarmed, 0};
  for (int expected : forward) {
    input->CycleWeapon(1);
    EXPECT_EQ(slots->currentIndex(), expected);
  }
  input->CycleWeapon(-1);
  EXPECT_EQ(slots->currentIndex(), kit::EquipSlots::kUnarmed);
  input->CycleWeapon(-1);
  EXPECT_EQ(slots->currentIndex(), 3);
  // Replaced while the Bat is in hand. The search must still end with every weapon refused, and
  // the fists stay reachable whatever this returns.
  slots->equipAllowed = [](int) { return false; };
  input->CycleWeapon(1);
  EXPECT_EQ(slots->currentIndex(), kit::EquipSlots::kUnarmed) << "with everything refused, the fists";
}

}  // namespace
