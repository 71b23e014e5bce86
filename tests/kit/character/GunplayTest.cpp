/*
 * Plays a gunfight through simulated input: keys, mouse, wheel and gamepad are set, frames are
 * stepped, and health, ammunition, equipped slot and events are read back. The fixture arms one
 * player and gives the same camera to aiming and to movement; tests place kinematic people in
 * front of it and point the camera at them. Input state is static and outlives a test, so it is
 * reset on both sides of each one. Waits between shots matter, because the weapon's interval and
 * the reload run on game time.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

#include "CharacterTestWorld.h"
#include "engine/core/Display.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "kit/character/AmmoManager.h"
#include "kit/character/CharacterDeath.h"
#include "kit/character/Crosshair.h"
#include "kit/character/EquipSlots.h"
#include "kit/character/MeleeManager.h"
#include "kit/character/ShooterInput.h"
#include "kit/character/ShooterManager.h"
#include "kit/character/Threats.h"

using namespace engine;
using namespace character_test;

namespace {

// A player armed through the control table: pistol (clip 12) and rifle, a view camera behind it.
class Gunplay : public CharacterWorld {
 protected:
  void SetUp() override {
    // Clears keys or buttons still held by an earlier test before the first frame can read them.
    Input::Reset();
    Floor();
    player = Player(glm::vec3(0));
    slots = player->AddComponent<kit::EquipSlots>();
    ammo = player->AddComponent<kit::AmmoManager>();
    shooter = player->AddComponent<kit::ShooterManager>();
    player->AddComponent<kit::MeleeManager>();
    aim = player->AddComponent<kit::ShooterInput>();
    // Later numbers rest on this table: the pistol does 20 damage with 12 rounds in the clip and
    // 24 in reserve, and the bat does 25. The position in the list is the index that Equip takes.
    slots->SetWeapons({{"Pistol", kit::WeaponKind::Gun, 20, 80, 0.3f, 12, 24, 1},
                       {"Rifle", kit::WeaponKind::Gun, 15, 120, 0.1f, 30, 60, 2},
                       {"Bat", kit::WeaponKind::Melee, 25, 1.2f, 0.5f, 0, 0}});
    slots->Equip(0);
    camera = GameObject::Create("ViewCamera");
    aim->SetViewCamera(&camera->transform());
    player->GetComponent<kit::CharacterInput>()->SetViewCamera(&camera->transform());
  }
  void TearDown() override { Input::Reset(); }

  kit::Health* Person(const glm::vec3& at, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    // Kinematic, so the person stays where the test puts it.
    kit::AddCharacterBody(*go, {.kinematic = true});
    return go->AddComponent<kit::Health>();
  }
  // Over the right shoulder, looking at a point.
  void LookAt(const glm::vec3& point) {
    // A fixed point that suits a player at the origin; it does not follow one that walks away.
    const glm::vec3 eye(0.6f, 1.7f, -2.5f);
    // The left-handed form makes +Z the viewing direction, and it needs a direction of unit
    // length.
    camera->transform().SetPositionAndRotation(eye,
                                               glm::quatLookAtLH(glm::normalize(point - eye), {0, 1, 0}));
  }
  // One frame with the button held, then released.
  void Tap(const std::function<void(bool)>& press) {
    // Press and release each get a frame of their own, so the next tap counts as a new press. A
    // tap therefore takes 0.04 s of game time.
    press(true);
    h.Step(1);
    press(false);
    h.Step(1);
  }
  static std::function<void(bool)> KeyTap(Key k) {
    return [k](bool down) { Input::SetKey(k, down); };
  }

  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  kit::EquipSlots* slots = nullptr;
  kit::AmmoManager* ammo = nullptr;
  kit::ShooterManager* shooter = nullptr;
  kit::ShooterInput* aim = nullptr;
};

TEST_F(Gunplay, AShotAtTheCrosshairHitsThePersonUnderIt) {
  kit::Health* left = Person({-0.8f, 0, 12}, "Left");
  kit::Health* right = Person({0.8f, 0, 12}, "Right");
  kit::Crosshair* crosshair = kit::Crosshair::Build(*aim);
  int threats = 0;
  // The listener refers to this test's locals, so its subscription is held in a local as well.
  engine::Subscription heard = kit::Threats().AddScopedListener([&](const kit::Threat& t) {
    EXPECT_EQ(t.kind, kit::ThreatKind::Gunfire);
    // The threat is placed at the shooter, not 12 m away where the bullet lands.
    EXPECT_LT(glm::length(t.position - shooter->aimOrigin()), 1.0f);
    ++threats;
  });
  h.Step(2);
  EXPECT_FALSE(crosshair->shown());

  struct Case {
    kit::Health* under;
    kit::Health* beside;
  };
  // Shooting both in turn shows that the aim converges on the crosshair point. A shot from x = 0
  // running parallel to the view of the left person would pass z = 12 at about x = -1.16 instead
  // of -0.8.
  for (const Case c : {Case{left, right}, Case{right, left}}) {
    // Compared with a saved value and not with 100, because in the second pass the person beside
    // has already lost 20.
    const float before = c.beside->currentHealth();
    LookAt(c.under->transform().position() + glm::vec3(0, 1.3f, 0));
    Input::SetMouseButton(1, true);
    h.Step(1);
    EXPECT_TRUE(aim->aiming());
    EXPECT_EQ(player->GetComponent<kit::CharacterInput>()->cameraState(), "Aiming");
    EXPECT_TRUE(crosshair->shown());
    const float health = c.under->currentHealth();
    Tap([](bool down) { Input::SetMouseButton(0, down); });
    EXPECT_FLOAT_EQ(c.under->currentHealth(), health - 20) << c.under->name();
    EXPECT_FLOAT_EQ(c.beside->currentHealth(), before) << c.beside->name();
    Input::SetMouseButton(1, false);
    // Longer than the pistol's 0.3 s interval, so the next pass is not refused as too soon.
    h.StepGameSeconds(0.4);
  }
  EXPECT_EQ(threats, 2);
  EXPECT_FALSE(aim->aiming());
  EXPECT_FALSE(crosshair->shown());
  EXPECT_EQ(player->GetComponent<kit::CharacterInput>()->cameraState(), "Default");
  // Aiming turned the shooter towards where the camera looked.
  EXPECT_GT(player->transform().forward().z, 0.95f);
}

TEST_F(Gunplay, TheTriggerFiresAndSomeoneBehindTheShooterIsNoTarget) {
  kit::Health* front = Person({0, 0, 10}, "Front");
  // The line from the camera to the front target passes here at about x = 0.54 and 1.65 m up, so a
  // hit test that simply started at the camera could pick this person.
  kit::Health* behind = Person({0.6f, 0, -1.2f}, "Behind");  // between the camera and the shooter
  h.Step(2);
  LookAt(front->transform().position() + glm::vec3(0, 1.2f, 0));
  Tap([](bool down) { Input::SetPadAxis(PadAxis::RightTrigger, down ? 1.0f : 0.0f); });
  EXPECT_FLOAT_EQ(front->currentHealth(), 80);
  EXPECT_FLOAT_EQ(behind->currentHealth(), 100);
}

// A click on a HUD button belongs to the button: no shot goes off with it. A click beside it fires.
TEST_F(Gunplay, AClickOnAButtonIsNoShot) {
  Display::Set(1280, 720);
  UiSystem::Install(h.engine());
  Canvas* hud = MakeCanvas("Hud", 0);
  int clicks = 0;
  // The offset counts from the middle of the 1280 x 720 screen: the centre is at (640 + 500, 360 +
  // 300) = (1140, 660), which is the first pointer position below.
  MakeButton("PauseScene", &hud->transform(), {500, 300}, {120, 80})->onClick.AddListener([&] { ++clicks; });
  kit::Health* front = Person({0, 0, 10}, "Front");
  h.Step(2);
  LookAt(front->transform().position() + glm::vec3(0, 1.2f, 0));
  struct Case {
    glm::vec2 pointer;
    int clicks;
    float health;
  };
  // Clicks add up over both rows, so the 1 in the second row means that the click beside the
  // button did not reach it.
  for (const Case c : {Case{{1140, 660}, 1, 100}, Case{{200, 200}, 1, 80}}) {
    Input::SetMousePosition(c.pointer);
    h.Step(1);
    Tap([](bool down) { Input::SetMouseButton(0, down); });
    h.StepGameSeconds(0.5);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FLOAT_EQ(front->currentHealth(), c.health);
  }
}

TEST_F(Gunplay, TheReloadKeyReloadsAndRDoesNot) {
  h.Step(2);
  LookAt({0, 1.2f, 30});
  Tap([](bool down) { Input::SetMouseButton(0, down); });
  ASSERT_EQ(ammo->state(0)->clip, 11);
  struct Case {
    const char* what;
    std::function<void(bool)> press;
    int clip, reserve;
  };
  // Only the missing round moves: from 11 and 24 to 12 and 23. The rows run in this order because
  // R must find the clip still short.
  const Case cases[] = {
      {"R", KeyTap(Key::R), 11, 24},
      {"X", KeyTap(Key::X), 12, 23},
  };
  for (const Case& c : cases) {
    Tap(c.press);
    EXPECT_EQ(ammo->state(0)->clip, c.clip) << c.what;
    EXPECT_EQ(ammo->state(0)->reserve, c.reserve) << c.what;
  }
  // The counts change as the reload starts, but the gun stays blocked until the reload time has
  // passed.
  EXPECT_TRUE(shooter->reloading());
  // Held from here to the end of the test without a release; TearDown clears it.
  Input::SetMouseButton(0, true);
  h.Step(1);
  EXPECT_EQ(ammo->state(0)->clip, 12) << "no shot while reloading";
  h.StepGameSeconds(shooter->reloadTime);
  EXPECT_LT(ammo->state(0)->clip, 12) << "held fire shoots once the reload is done";
}

TEST_F(Gunplay, AnEmptyMagazineReloadsOnItsOwn) {
  h.Step(2);
  LookAt({0, 1.2f, 30});
  int reloads = 0;
  engine::Subscription s = shooter->onReload.AddScopedListener([&](int weapon) {
    EXPECT_EQ(weapon, 0);
    ++reloads;
  });
  // Each round takes 0.3 s plus the two frames of the tap, just over the interval, so all twelve
  // pulls fire. The last one empties the clip and moves 12 of the 24 reserve rounds.
  for (int i = 0; i < 12; ++i) {
    Tap([](bool down) { Input::SetMouseButton(0, down); });
    h.StepGameSeconds(0.3);
  }
  EXPECT_EQ(reloads, 1) << "the twelfth shot, without another pull of the trigger";
  EXPECT_EQ(ammo->state(0)->clip, 12);
  EXPECT_EQ(ammo->state(0)->reserve, 12);
}

TEST_F(Gunplay, WeaponsSwitchByWheelNumberAndShoulder) {
  h.Step(2);
  struct Case {
    const char* what;
    std::function<void(bool)> press;
    int index;
  };
  const auto wheel = [](float notch) {
    return [notch](bool down) {
      // Tap calls this twice, and a notch on the release as well would move two places.
      if (down) Input::AddMouseScroll(notch);
    };
  };
  const auto pad = [](PadButton b) { return [b](bool down) { Input::SetPadButton(b, down); }; };
  // Places in turn: fists, pistol, rifle, bat.
  const Case cases[] = {
      {"wheel down", wheel(-1), 1},
      {"wheel down again", wheel(-1), 2},
      {"wheel down past the last", wheel(-1), kit::EquipSlots::kUnarmed},
      {"wheel up wraps back", wheel(1), 2},
      {"right shoulder", pad(PadButton::RightShoulder), kit::EquipSlots::kUnarmed},
      {"right shoulder again", pad(PadButton::RightShoulder), 0},
      {"left shoulder", pad(PadButton::LeftShoulder), kit::EquipSlots::kUnarmed},
      {"key 2", KeyTap(Key::Num2), 1},
      {"key 3", KeyTap(Key::Num3), 2},
      {"key 9: nothing there", KeyTap(Key::Num9), 2},
      {"key 0 puts it away", KeyTap(Key::Num0), kit::EquipSlots::kUnarmed},
      {"key 1", KeyTap(Key::Num1), 0},
  };
  // Each row starts from the slot the previous one left, beginning with the pistol from SetUp, so
  // rows cannot be reordered on their own.
  for (const Case& c : cases) {
    Tap(c.press);
    EXPECT_EQ(slots->currentIndex(), c.index) << c.what;
  }
}

TEST_F(Gunplay, WithoutAGunInHandFireStrikes) {
  kit::Health* near = Person({0, 0, 1.1f}, "Near");
  h.Step(2);
  slots->Unequip();
  LookAt({0, 1.2f, 5});
  Tap([](bool down) { Input::SetMouseButton(0, down); });
  EXPECT_FLOAT_EQ(near->currentHealth(), 90) << "fists";
  // Lets the interval of the first blow run out before the next.
  h.StepGameSeconds(1);
  slots->Equip(2);
  // From 90 the bat's 25 damage leaves 65.
  Tap(KeyTap(Key::Q));
  EXPECT_FLOAT_EQ(near->currentHealth(), 65) << "the bat, by the melee key";
}

TEST_F(Gunplay, DeathFiresOnceAndTheControlsLetGo) {
  auto* death = player->AddComponent<kit::CharacterDeath>();
  kit::Health* target = Person({0, 0, 10}, "Target");
  int deaths = 0;
  engine::Subscription s = death->onDead.AddScopedListener([&](const kit::DamageInfo&) { ++deaths; });
  h.Step(2);
  kit::Health* health = player->GetComponent<kit::Health>();
  // Health goes from 100 to 40 and then to 0; the third hit lands on a dead character and must not
  // raise the event again.
  health->TakeDamage(60);
  EXPECT_EQ(deaths, 0);
  health->TakeDamage(60);
  health->TakeDamage(60);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(death->dead());

  const glm::vec3 at = player->transform().position();
  LookAt(target->transform().position() + glm::vec3(0, 1.2f, 0));
  // Walking and firing are both held for the whole second, so either one still working would show.
  Input::SetKey(Key::W, true);
  Input::SetMouseButton(0, true);
  h.StepGameSeconds(1);
  Input::Reset();
  EXPECT_LT(Flat(player->transform().position(), at), 0.05f) << "the dead do not walk";
  EXPECT_FLOAT_EQ(target->currentHealth(), 100) << "nor shoot";

  // Must bring back both the health and the controls; the W key below checks the latter.
  death->Revive();
  EXPECT_FALSE(health->isDead());
  Input::SetKey(Key::W, true);
  h.StepGameSeconds(1);
  Input::Reset();
  EXPECT_GT(Flat(player->transform().position(), at), 1.0f) << "revived, it walks again";
  health->TakeDamage(200);
  EXPECT_EQ(deaths, 2) << "a second life can end too";
}

}  // namespace
