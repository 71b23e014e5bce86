/*
 * Checks what a collision costs a car: health, then smoke and fire, and dents in its body mesh.
 * The fixture builds a small world by hand, with a road, a car and a wall, and lets the car settle
 * before a test body runs. The parameterised cases pass a hand-made collision straight to the
 * damage handler, so speed, tag and starting health can be set exactly, while another test drives
 * the car into the wall through the physics. The last test loads the free-play scene instead and
 * follows one dent and its repair on the player's car.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Content.h"
#include "content/effects/Effects.h"
#include "content/props/VehicleDamage.h"
#include "content/vehicles/CarBodyMesh.h"
#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/VehicleDamageSystem.h"
#include "kit/character/Health.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using game::VehicleDamageSystem;

// At 0.02 s a frame, the fixture's 50 settling steps make one second of simulated time.
engine::HarnessOptions StepFrames() {
  engine::HarnessOptions o;
  o.frameTime = 0.02;  // one physics step a frame
  return o;
}

// A model car settled on a flat road, dressed for damage, and a wall beside it.
class CarOnRoad : public ::testing::Test {
 protected:
  // The car is built before the damage is added, since AddVehicleDamage takes no car as an
  // argument. The settling steps come last, so the car meets road and wall together.
  CarOnRoad() {
    engine::InstallRender(h.engine(), engine::RenderMode::Null);
    content::RegisterEffects();
    GameObject* road = GameObject::Create("Road");
    road->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    // The box is 1 high and centred at y = -0.5, which puts the road's surface at y = 0.
    road->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(400, 1, 400));
    kit::CarBuild build;
    build.name = "Car";
    build.position = {0, 1, 0};
    car = content::MakeCarModel(content::CarShape::Sedan, 3, build);
    content::AddVehicleDamage();
    wall = GameObject::Create("Wall");
    // Centred at x = 3 and 0.5 thick, the wall has its near face at x = 2.75, which leaves the car
    // at x = 0 room to settle without touching it.
    wall->transform().SetPosition(glm::vec3(3, 1, 0));
    wall->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f, 2, 8));
    h.Step(50);  // settled on its springs
  }
  kit::Health& health() { return *car->GetComponent<kit::Health>(); }
  kit::CarController& controller() { return *car->GetComponent<kit::CarController>(); }
  VehicleDamageSystem& damage() { return *car->GetComponent<VehicleDamageSystem>(); }
  kit::CarComponents& record() { return *car->GetComponent<kit::CarComponents>(); }
  // Rolls the car forwards at `kmh` for one step, so the controller reads that speed.
  void Roll(float kmh) {
    // Velocity is in metres per second, so 15 km/h becomes about 4.17. This replaces the whole
    // velocity, and the step afterwards lets the controller take its reading from it.
    car->GetComponent<engine::Rigidbody>()->SetVelocity(car->transform().forward() * (kmh / 3.6f));
    h.Step();
  }
  // Fills in just the collider, which is what carries the wall's tag. The Scrape cases therefore
  // look at health, log and effects and leave dents to the other tests.
  engine::Collision WallHit() const {
    engine::Collision hit;
    hit.collider = engine::Ref<engine::Collider>(wall->GetComponent<engine::BoxCollider>());
    return hit;
  }

  engine::Harness h{StepFrames()};
  // Must stay below h: members are initialised in the order they are declared, and this one needs
  // the harness's engine. Both are ready before the constructor body adds objects.
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(h.engine());
  GameObject* car = nullptr;
  GameObject* wall = nullptr;
};

// One row: the speed, wall tag and starting health to set up, the number of hits to deliver, then
// the health, smoke and fire expected after the last hit.
struct ScrapeCase {
  const char* name;
  float kmh;
  const char* tag;
  float startHealth;
  int hits;
  float health;
  bool smoke;
  bool fire;
};

class Scrape : public CarOnRoad, public ::testing::WithParamInterface<ScrapeCase> {};

TEST_P(Scrape, CostsFivePerHitAboveTenAgainstTheEnvironment) {
  const ScrapeCase& c = GetParam();
  wall->SetTag(c.tag);
  health().SetCurrentHealth(c.startHealth);
  Roll(c.kmh);
  // The cost depends on the controller's own speed reading, so a case stops here if the roll did
  // not produce the speed it is about.
  ASSERT_NEAR(controller().speed(), c.kmh, 1.0f);
  for (int k = 0; k < c.hits; ++k) damage().OnCollisionEnter(WallHit());

  EXPECT_FLOAT_EQ(health().currentHealth(), c.health) << c.name;
  // A hit that is charged logs the resulting health, one that is ignored logs nothing. With 3
  // health and three hits, the first gives -2 and the next two leave it there, yet "Health is -2"
  // is expected three times.
  const bool charged = c.health != c.startHealth || c.startHealth <= 0;
  const std::string line = "Health is " + std::to_string(static_cast<int>(c.health));
  EXPECT_EQ(h.log().Count(line), charged ? c.hits : 0) << c.name;
  EXPECT_EQ(record().smoke->activeSelf(), c.smoke) << c.name;
  EXPECT_EQ(record().fire->activeSelf(), c.fire) << c.name;
}

// The rows bracket the effect thresholds: at 95 neither effect shows, at 47 there is smoke alone,
// and at 17 both smoke and fire. The 9.5 km/h row and the untagged wall keep the full 100.
INSTANTIATE_TEST_SUITE_P(
    Walls, Scrape,
    ::testing::Values(ScrapeCase{"At15", 15, "EnvironmentV", 100, 1, 95, false, false},
                      ScrapeCase{"NotAboveTen", 9.5f, "EnvironmentV", 100, 1, 100, false, false},
                      ScrapeCase{"UntaggedWall", 15, "Untagged", 100, 1, 100, false, false},
                      // Below zero once, then it stays there.
                      ScrapeCase{"ThreeLeft", 15, "EnvironmentV", 3, 3, -2, true, true},
                      ScrapeCase{"IntoSmoke", 30, "EnvironmentV", 52, 1, 47, true, false},
                      ScrapeCase{"IntoFire", 30, "EnvironmentV", 22, 1, 17, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

// Through the physics: driven into a tagged wall, the car loses health and its side is dented.
TEST_F(CarOnRoad, DrivenSidewaysIntoAWallLosesHealthAndDents) {
  wall->SetTag("EnvironmentV");
  auto* body = car->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
  // A copy, so the later comparison still has the undented positions whatever happens to the mesh.
  const std::vector<glm::vec3> before = body->mesh()->vertices();
  auto* rb = car->GetComponent<engine::Rigidbody>();
  // The condition also drives the car: it sets the velocity again each time it is asked, so
  // friction cannot bleed off the slide before the wall is reached. It ends at the first loss of
  // health, which is why exactly one charge of 5 is expected below.
  const bool hit = h.StepUntil(
      [&] {
        // Nose first at 40 km/h for the speed reading, sliding sideways at 30 into the wall.
        rb->SetVelocity(car->transform().forward() * (40 / 3.6f) + glm::vec3(30 / 3.6f, 0, 0));
        return health().currentHealth() < 100;
      },
      100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(health().currentHealth(), 95);
  EXPECT_NE(body->mesh()->vertices(), before);
  EXPECT_EQ(h.log().Count("Health is 95"), 1);
}

TEST(FreePlayDamage, EveryDrivableCarIsDressedAndADentMarksThePlayersCarAlone) {
  testing_support::GameFixture game;
  game.h().StepSeconds(0.5);
  engine::SceneManager::LoadScene("RivexGamePlay");
  game.h().Step(3);

  const auto cars = GameObject::FindObjectsOfType<kit::CarController>();
  ASSERT_FALSE(cars.empty());
  for (kit::CarController* c : cars) {
    // The street's traffic comes and goes with the spawner and is not the player's to drive.
    const auto* record = c->GetComponent<kit::VehicleRecord>();
    if (record && record->status == kit::VehicleStatus::AI) continue;
    EXPECT_TRUE(c->GetComponent<VehicleDamageSystem>()) << c->gameObject().name();
    // Without this, health could not end at -2 as the ThreeLeft row above expects.
    EXPECT_TRUE(c->GetComponent<kit::Health>()->allowBelowZero);
  }
  VehicleDamageSystem* mine = VehicleDamageSystem::Instance();
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->gameObject().name(), "PlayerCar") << "the repair button reaches the player's car";

  auto* model = mine->GetComponent<content::vehicles::CarModel>();
  // Holding the pointer keeps the original mesh alive and lets the checks below compare identity,
  // not just equal contents.
  const std::shared_ptr<engine::Mesh> shared = model->body->mesh();
  const std::vector<glm::vec3> undamaged = shared->vertices();
  // The middle of the front face of the mesh's bounds: the centre moved forward by half the depth,
  // then taken from the body's space to world space.
  const glm::vec3 bonnet = model->body->transform().TransformPoint(
      shared->bounds().center + glm::vec3(0, 0, shared->bounds().extents.z));
  EXPECT_GT(mine->OnMeshForce(bonnet, 1), 20u);
  // The dent must go into a mesh of this car's own. If it were written into the shared one, every
  // body using that mesh would show it.
  EXPECT_NE(model->body->mesh(), shared);
  EXPECT_EQ(shared->vertices(), undamaged);
  EXPECT_GE(model->body->mesh()->vertexCount(), 2000u);

  // Repair puts the very same shared mesh back, not a smoothed copy of the dented one.
  mine->Repair();
  EXPECT_EQ(model->body->mesh(), shared);
  EXPECT_EQ(mine->GetComponent<kit::Health>()->currentHealth(), 100);
}

}  // namespace
