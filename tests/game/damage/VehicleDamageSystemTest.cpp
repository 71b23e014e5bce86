/*
 * Checks how a collision dents a car's mesh and how a repair undoes it, on cars built by hand
 * around a few chosen vertices. MakeBareCar puts a mesh on a child object and adds the damage
 * system last; a test then steps the harness once, sends in a hit or a direct mesh force, and
 * reads the vertices back in world space through WorldOf. The same mesh can be handed to two cars,
 * which is how the tests see whether a dent stays with one car. Rendering runs in Null mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/VehicleDamageSystem.h"
#include "kit/character/Health.h"
#include "kit/vehicles/CarComponents.h"

namespace {

using engine::GameObject;
using game::VehicleDamageSystem;

// A car at the origin (turned by `yaw` degrees) whose one mesh holds the given world points.
struct BareCar {
  GameObject* root = nullptr;
  engine::MeshRenderer* shell = nullptr;
  VehicleDamageSystem* damage = nullptr;
};

// `dress` runs before the damage system is added, so the meshes, health and effects it hangs on
// the car already exist when that component arrives.
BareCar MakeBareCar(const std::shared_ptr<engine::Mesh>& mesh, float yaw = 0, const glm::vec3& at = {},
                    const std::function<void(GameObject&)>& dress = {}) {
  BareCar car;
  car.root = GameObject::Create("Car");
  car.root->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  // The shell gets no offset of its own, so mesh points are in the car's local space and the
  // root's transform alone takes them to the world.
  GameObject* shell = GameObject::Create("Shell", &car.root->transform());
  car.shell = shell->AddComponent<engine::MeshRenderer>(mesh, nullptr);
  if (dress) dress(*car.root);
  car.damage = car.root->AddComponent<VehicleDamageSystem>();
  return car;
}

std::shared_ptr<engine::Mesh> MeshOf(std::vector<glm::vec3> localPoints) {
  auto mesh = std::make_shared<engine::Mesh>("Shell");
  mesh->SetVertices(std::move(localPoints));
  return mesh;
}

// Goes through the renderer's current mesh, not the one handed to MakeBareCar, because a dent can
// swap in a copy that belongs to the car.
glm::vec3 WorldOf(const BareCar& car, size_t index) {
  return car.shell->transform().TransformPoint(car.shell->mesh()->vertices().at(index));
}

class DamageScene : public ::testing::Test {
 protected:
  DamageScene() { engine::InstallRender(h.engine(), engine::RenderMode::Null); }
  engine::Harness h;
};

struct ImpactCase {
  const char* name;
  float yaw;
  glm::vec3 point;     // where the hit lands, in the world
  glm::vec3 normal;    // from the other body towards the car
  glm::vec3 velocity;  // relative velocity of the hit
  float force;         // what it must come to
};

class Impact : public DamageScene, public ::testing::WithParamInterface<ImpactCase> {};

// Vertices near the point move by force x maxMoveDelta, away from it; at the range or beyond, none.
TEST_P(Impact, MovesVerticesByTheForceWithinTheRangeOnly) {
  const ImpactCase& c = GetParam();
  const glm::quat turn = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
  const glm::vec3 inwards = -c.normal;
  // The cross product lies at right angles to the normal, so the side points sit exactly 0.25, 0.5
  // and 0.6 from the hit. The odd second vector is parallel to none of the normals in the cases,
  // which would make the product zero and the normalise invalid.
  const glm::vec3 side = glm::normalize(glm::cross(c.normal, glm::vec3(0.3f, 0.2f, 0.9f)));
  // At the point (just inside), halfway across the range, exactly at the range, beyond it.
  const std::vector<glm::vec3> world{c.point + inwards * 0.01f, c.point + side * 0.25f, c.point + side * 0.5f,
                                     c.point + side * 0.6f};
  std::vector<glm::vec3> local;
  // Undoes the car's turn so that the car's transform brings each point back to its place in
  // `world`. The rotation alone is enough because this car stands at the origin.
  for (const glm::vec3& w : world) local.push_back(glm::inverse(turn) * w);
  BareCar car = MakeBareCar(MeshOf(local), c.yaw);
  h.Step();

  engine::Collision hit;
  hit.relativeVelocity = c.velocity;
  hit.contacts.push_back({.point = c.point, .normal = c.normal});
  car.damage->OnCollisionEnter(hit);

  const float moved0 = glm::distance(WorldOf(car, 0), world[0]);
  // The push fades with the square of distance over range: 0.01 / 0.5 squared is 0.0004, leaving
  // 0.9996 of the force. Halfway out, 0.25 / 0.5 squared is 0.25, hence the 0.75 further down;
  // HeadOnAt25 moves that vertex 0.375.
  EXPECT_NEAR(moved0, c.force * (1 - 0.0004f), 1e-3f) << c.name;
  // A case with no force has no direction to check: its dot product is about 0, and the strict
  // comparison with 0 could fail.
  if (c.force > 0) {
    // Pushed on along the way from the point to the vertex: into the car.
    EXPECT_GT(glm::dot(WorldOf(car, 0) - world[0], inwards), 0.9f * c.force) << c.name;
  }
  EXPECT_NEAR(glm::distance(WorldOf(car, 1), world[1]), c.force * 0.75f, 1e-3f) << c.name;
  EXPECT_LT(glm::distance(WorldOf(car, 2), world[2]), 1e-5f) << c.name << ": at the range";
  EXPECT_LT(glm::distance(WorldOf(car, 3), world[3]), 1e-5f) << c.name << ": beyond it";
}

// The expected forces are the hit's speed over 50, held at 1: 25 gives 0.5, 40 gives 0.8, and 90
// would give 1.8 but stops at 1. The turned car shows that a hit given in world space reaches the
// right local vertices.
INSTANTIATE_TEST_SUITE_P(
    Hits, Impact,
    ::testing::Values(ImpactCase{"HeadOnAt50", 0, {0, 0, 2}, {0, 0, -1}, {0, 0, -50}, 1.0f},
                      ImpactCase{"HeadOnAt25", 0, {0, 0, 2}, {0, 0, -1}, {0, 0, -25}, 0.5f},
                      ImpactCase{"HeadOnAt90Clamped", 0, {0, 0, 2}, {0, 0, -1}, {0, 0, -90}, 1.0f},
                      ImpactCase{"TurnedCarSideHit", 90, {2, 0, 0}, {-1, 0, 0}, {-40, 0, 0}, 0.8f},
                      // Only a tenth of the fall counts: 50 down is 5.
                      ImpactCase{"VerticalLanding", 0, {0, -1, 0}, {0, 1, 0}, {0, -50, 0}, 0.1f},
                      ImpactCase{"NormalPointingAway", 0, {0, 0, 2}, {0, 0, 1}, {0, 0, -50}, 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DamageScene, DentCopiesTheSharedMeshForThatCarAloneAndRepairHandsItBack) {
  const std::vector<glm::vec3> points{{0, 0, 1.99f}, {0.2f, 0, 1.99f}, {0, 0, -2}};
  auto shared = MeshOf(points);
  BareCar a = MakeBareCar(shared);
  BareCar b = MakeBareCar(shared, 0, {10, 0, 0});
  h.Step();
  // The first two points lie 0.01 and about 0.2 from the hit, the third almost 4 away, so two
  // vertices move.
  EXPECT_EQ(a.damage->OnMeshForce(glm::vec4(0, 0, 2, 1)), 2u);

  EXPECT_NE(a.shell->mesh(), shared);
  EXPECT_TRUE(a.damage->ownsMesh(0));
  EXPECT_NE(a.shell->mesh()->vertices(), points);
  EXPECT_EQ(shared->vertices(), points) << "the kind's mesh stays undamaged";
  EXPECT_EQ(b.shell->mesh(), shared);
  EXPECT_FALSE(b.damage->ownsMesh(0));

  // A miss by a whole car length copies nothing.
  EXPECT_EQ(b.damage->OnMeshForce(glm::vec3(10, 0, 8), 1), 0u);
  EXPECT_EQ(b.shell->mesh(), shared);

  a.damage->Repair();
  EXPECT_EQ(a.shell->mesh(), shared);
  EXPECT_EQ(a.shell->mesh()->vertices(), points);
}

TEST_F(DamageScene, RepairOfAnUndamagedCarMovesNothingAndRestoresHealthAndEffects) {
  kit::Health* health = nullptr;
  kit::CarComponents* record = nullptr;
  BareCar car = MakeBareCar(MeshOf({{0, 0, 2}, {1, 0, 0}}), 0, {}, [&](GameObject& root) {
    GameObject::Create("Cabin", &root.transform())
        ->AddComponent<engine::MeshRenderer>(MeshOf({{0, 1, 0}}), nullptr);
    health = root.AddComponent<kit::Health>();
    record = root.AddComponent<kit::CarComponents>();
    record->fire = GameObject::Create("Fire", &root.transform());
    record->smoke = GameObject::Create("Smoke", &root.transform());
  });
  h.Step();
  health->SetCurrentHealth(12);
  const auto before = car.shell->mesh();
  // Equal vertices could also come from rewriting the same values; the version shows whether the
  // mesh was written at all.
  const uint64_t version = before->version();

  car.damage->Repair();

  EXPECT_EQ(car.shell->mesh(), before);
  EXPECT_EQ(before->version(), version) << "no write to an undamaged mesh";
  EXPECT_EQ(health->currentHealth(), 100);
  EXPECT_FALSE(record->fire->activeSelf());
  EXPECT_FALSE(record->smoke->activeSelf());
  // The shell and the cabin are the car's two meshes, and each logs its line although neither was
  // damaged.
  EXPECT_EQ(h.log().Count("set"), 2) << "once per mesh";
}

TEST_F(DamageScene, RepairAfterAnotherDenterRewritesVerticesWithFreshNormals) {
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  auto mesh = MeshOf(points);
  mesh->SetTriangles({0, 1, 2});
  // The normals start at zero, so a usable one after the repair must have been computed by it.
  mesh->SetNormals({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  BareCar car = MakeBareCar(mesh);
  h.Step();
  // Writes into the mesh directly, past the damage system, so the repair has to notice the changed
  // vertex by itself.
  mesh->mutableVertices()[0] = {0, -0.3f, 0};

  car.damage->Repair();

  EXPECT_EQ(mesh->vertices(), points);
  // The triangle lies flat in the y = 0 plane, so its normal is straight up or down; the sign
  // depends only on the winding.
  EXPECT_NEAR(std::abs(mesh->normals()[0].y), 1.0f, 1e-5f);
  // With stale bounds the minimum would still be the dent's -0.3.
  EXPECT_EQ(mesh->bounds().min().y, 0.0f);
}

}  // namespace
