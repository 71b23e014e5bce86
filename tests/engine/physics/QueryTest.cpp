/*
 * Checks ray casts, sphere sweeps, overlap queries and ignored layer pairs in scenes small enough
 * to work the answers out by hand. RayScene lines up boxes along z for the ray and sweep tests;
 * the others build their own scene on the plain fixture. Cases sit in tables that name the objects
 * to be found. Scenes that stand still are queried without a step, a moved body after one. The
 * trigger setting and the ignored pairs outlast a single query, so the order of changes matters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

using namespace physics_test;

namespace {

// Part of kDefaultRaycastLayers, so a test that wants to look past this layer must clear its bit.
constexpr int kNear = 8;

// Along +z from the origin: a box on the ray-ignoring layer (face at 1.0), one on layer 8 (2.5),
// a trigger (4.5) and a plain box (9.5).
class RayScene : public PhysicsTest {
 protected:
  // The z values are centres of unit cubes, so the face towards the origin lies 0.5 nearer: 10
  // gives 9.5.
  void SetUp() override {
    Make("hidden", 1.5f, LayerMask::kIgnoreRaycastLayer, false);
    Make("near", 3, kNear, false);
    Make("trigger", 5, 0, true);
    Make("far", 10, 0, false);
  }
  static void Make(const char* name, float z, int layer, bool trigger) {
    GameObject* go = Place(name, glm::vec3(0, 0, z));
    // Set before the collider is added: a later layer change would need a step or SyncTransforms
    // to reach the world, and the RayScene tests run neither.
    go->SetLayer(layer);
    AddBox(go, glm::vec3(1), trigger);
  }
};

struct RayCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  const char* hit;  // null: nothing
  float distance;
};

TEST_F(RayScene, RaycastHonoursLayerMasksTriggersAndDistance) {
  // With near masked out and hidden outside the default layers, the trigger becomes the first
  // candidate.
  const int noNear = LayerMask::kDefaultRaycastLayers & ~LayerMask::Bit(kNear);
  const RayCase cases[] = {
      {"every layer", LayerMask::kEverything, QueryTriggerInteraction::Collide, Physics::kInfinity, "hidden",
       1.0f},
      {"default layers", LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide,
       Physics::kInfinity, "near", 2.5f},
      {"without layer 8", noNear, QueryTriggerInteraction::Collide, Physics::kInfinity, "trigger", 4.5f},
      {"global setting hits triggers", noNear, QueryTriggerInteraction::UseGlobal, Physics::kInfinity,
       "trigger", 4.5f},
      {"triggers ignored", noNear, QueryTriggerInteraction::Ignore, Physics::kInfinity, "far", 9.5f},
      {"only layer 0", LayerMask::Of({0}), QueryTriggerInteraction::Ignore, Physics::kInfinity, "far", 9.5f},
      {"only layer 8", LayerMask::Of({kNear}), QueryTriggerInteraction::Collide, Physics::kInfinity, "near",
       2.5f},
      {"too short", LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, 2.4f, nullptr, 0},
      {"no layers", LayerMask::kNothing, QueryTriggerInteraction::Collide, Physics::kInfinity, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2, yet distances are in world units: near must report 2.5, not
    // 1.25. The "too short" ray ends at 2.4, just before that face.
    const std::optional<RaycastHit> hit =
        Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // Starting at the origin along +z makes the hit's z equal to its distance; the normal points
    // back at the ray. The boxes have no body, hence the null rigidbody.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    EXPECT_EQ(hit->rigidbody, nullptr);
  }
  // Switched off globally, UseGlobal passes through triggers.
  world.SetQueriesHitTriggers(false);
  // Leaves out the trigger argument, so its default must follow the global setting. This comes
  // last because the "global setting" case above needs triggers switched on.
  const auto hit = Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), Physics::kInfinity, noNear);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "far");
}

TEST_F(RayScene, RaycastAllListsEveryColliderOnceNearestFirst) {
  struct Case {
    QueryTriggerInteraction triggers;
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{QueryTriggerInteraction::Collide, {"hidden", "near", "trigger", "far"}},
                        Case{QueryTriggerInteraction::Ignore, {"hidden", "near", "far"}}}) {
    const auto hits = Physics::RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), Physics::kInfinity,
                                          LayerMask::kEverything, c.triggers);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject().name());
    // Comparing ordered lists catches a wrong order and duplicates as well as missing names.
    EXPECT_EQ(names, c.names);
  }
}

// Both queries start at the centre of near, whose layer is in the mask, so starting inside is the
// reason it is not reported. The trigger is left out by Ignore.
TEST_F(RayScene, RaysAndSweepsStartingInsideAColliderPassItBy) {
  const auto ray = Physics::Raycast(glm::vec3(0, 0, 3), glm::vec3(0, 0, 1), Physics::kInfinity,
                                    LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(ray.has_value());
  EXPECT_EQ(ray->collider->gameObject().name(), "far");
  const auto sweep = Physics::SphereCast(glm::vec3(0, 0, 3), 0.2f, glm::vec3(0, 0, 1), Physics::kInfinity,
                                         LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(sweep.has_value());
  EXPECT_EQ(sweep->collider->gameObject().name(), "far");
  // The distance is how far the centre travels: 6.5 to the face, less the radius of 0.2, gives
  // 6.3.
  EXPECT_NEAR(sweep->distance, 9.5f - 3 - 0.2f, 1e-3f);
}

TEST_F(RayScene, SphereCastStopsWhereTheSphereFirstTouches) {
  struct Case {
    const char* name;
    float offsetX;
    const char* hit;
    float minDistance, maxDistance;
  };
  // Head on, the centre stops at 2.5 - 0.5 = 2.0. At x = 0.9 the edge is 0.4 to the side, so
  // contact comes at 2.5 - sqrt(0.25 - 0.16) = 2.2. At 1.1 the gap of 0.6 exceeds the radius.
  const Case cases[] = {
      {"head on", 0, "near", 2.0f, 2.0f},
      // The near box spans x = ±0.5: a sphere 0.9 to the side still clips its edge.
      {"grazing the edge", 0.9f, "near", 2.0f, 2.5f},
      {"passing beside", 1.1f, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit =
        Physics::SphereCast(glm::vec3(c.offsetX, 0, 0), 0.5f, glm::vec3(0, 0, 1), Physics::kInfinity,
                            LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_GE(hit->distance, c.minDistance - 1e-3f);
    EXPECT_LE(hit->distance, c.maxDistance + 1e-3f);
  }
}

TEST_F(PhysicsTest, OverlapSphereTestsShapesNotBounds) {
  GameObject* plank = Place("plank", glm::vec3(0));
  plank->transform().SetEulerAngles(glm::vec3(0, 0, 45));
  AddBox(plank, glm::vec3(6, 0.1f, 1));
  GameObject* zone = Place("zone", glm::vec3(0, 0, 5));
  AddBox(zone, glm::vec3(2), true);
  // Unit normal of the turned plank, whose half thickness is 0.05. A centre 0.36 out leaves a gap
  // of 0.31 and misses with radius 0.3; 0.34 leaves 0.29 and touches.
  const glm::vec3 normal(-std::sqrt(0.5f), std::sqrt(0.5f), 0);
  struct Case {
    const char* name;
    glm::vec3 centre;
    QueryTriggerInteraction triggers;
    std::vector<std::string> found;
  };
  // The turned plank's bounds reach about 2.16 along x and y, so (1.5, -1.5) is inside them,
  // though about 2.07 from the plank itself.
  const Case cases[] = {
      {"corner of the plank's bounds", glm::vec3(1.5f, -1.5f, 0), QueryTriggerInteraction::Collide, {}},
      {"just off the plank", normal * 0.36f, QueryTriggerInteraction::Collide, {}},
      {"just on the plank", normal * 0.34f, QueryTriggerInteraction::Collide, {"plank"}},
      {"inside the trigger", glm::vec3(0, 0, 5), QueryTriggerInteraction::Collide, {"zone"}},
      {"trigger ignored", glm::vec3(0, 0, 5), QueryTriggerInteraction::Ignore, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (Collider* found : Physics::OverlapSphere(c.centre, 0.3f, LayerMask::kEverything, c.triggers))
      names.push_back(found->gameObject().name());
    // A sphere wholly inside the zone counts as overlapping, although it touches none of its
    // faces.
    EXPECT_EQ(names, c.found);
  }
}

TEST_F(PhysicsTest, QueriesFindChildCollidersOfABodyAndMovedBodies) {
  GameObject* cart = Place("cart", glm::vec3(0, 10, 0));
  // Child positions are local, so the boxes stand at x = -1 and 1 at the cart's height of 10.
  GameObject* left = Place("left", glm::vec3(-1, 0, 0), &cart->transform());
  GameObject* right = Place("right", glm::vec3(1, 0, 0), &cart->transform());
  AddBox(left, glm::vec3(1));
  AddBox(right, glm::vec3(1));
  Rigidbody* body = AddBody(cart);
  body->SetUseGravity(false);
  // Layer changes reach the world with the next step, or at once through SyncTransforms.
  right->SetLayer(kNear);
  // The last case depends on this: with its old layer still in the world, right would be hit under
  // the layer 0 mask.
  Physics::SyncTransforms();
  struct Case {
    float x;
    int mask;
    const char* hit;
  };
  for (const Case& c : {Case{-1, LayerMask::kEverything, "left"}, Case{1, LayerMask::kEverything, "right"},
                        Case{1, LayerMask::Of({0}), nullptr}}) {
    SCOPED_TRACE(c.x);
    const auto hit = Physics::Raycast(glm::vec3(c.x, 20, 0), glm::vec3(0, -1, 0), Physics::kInfinity, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value()) << hit->collider->gameObject().name() << " at " << hit->distance;
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    // The collider belongs to the child, but the body reported is the parent's. The top faces lie
    // at 10.5, 9.5 below the ray's start.
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  }
  // A scaled triangle mesh below is hit on its surface, facing up.
  GameObject* ground = Place("ground", glm::vec3(0, 1, 0));
  // The mesh reaches 5 unscaled and 10 scaled, so the ray at x = 7 hits only if the scale counts.
  // Its vertices have y = 0, so the surface stays at the pivot's height of 1.
  ground->transform().SetLocalScale(glm::vec3(2, 3, 2));
  ground->AddComponent<MeshCollider>()->SetMesh(FloorMesh(5));
  const auto onGround = Physics::Raycast(glm::vec3(7, 20, 3), glm::vec3(0, -1, 0));
  ASSERT_TRUE(onGround.has_value());
  EXPECT_EQ(onGround->collider->gameObject().name(), "ground");
  EXPECT_NEAR(onGround->point.y, 1, 1e-4f);
  EXPECT_NEAR(onGround->normal.y, 1, 1e-4f);
  // After a step that moved it, queries see the body where it is now.
  body->SetVelocity(glm::vec3(50, 0, 0));
  // 50 m/s for 0.02 s shifts the cart by 1: left goes from x = -1 to 0, into what was the gap
  // between the boxes, and leaves open ground behind.
  h.Step();
  const auto vacated = Physics::Raycast(glm::vec3(-1, 20, 0), glm::vec3(0, -1, 0));
  ASSERT_TRUE(vacated.has_value());
  EXPECT_EQ(vacated->collider->gameObject().name(), "ground");
  const auto moved = Physics::Raycast(glm::vec3(0, 20, 0), glm::vec3(0, -1, 0));
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->collider->gameObject().name(), "left");
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
  constexpr int kCars = 8, kGhostFloor = 9;
  struct Case {
    const char* name;
    bool ignore;
    bool switchWhileResting;
    float restHeight;  // of the cart's pivot, or below zero: fell through
  };
  const Case cases[] = {
      {"colliding", false, false, 1.5f},
      // The low child is on the ignored layer: the cart rests on the other one.
      {"ignored from the start", true, false, 0.5f},
      {"ignored while resting", true, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the pair afresh for each case; the "while resting" case starts out colliding.
    Physics::IgnoreLayerCollision(kCars, kGhostFloor, c.ignore && !c.switchWhileResting);
    GameObject* floor = Floor();
    floor->SetLayer(kGhostFloor);
    GameObject* cart = Place("cart", glm::vec3(0, 3, 0));
    GameObject* keel = Place("keel", glm::vec3(2, -1, 0), &cart->transform());
    keel->SetLayer(kCars);
    AddBox(keel, glm::vec3(1));
    AddBox(Place("hull", glm::vec3(0), &cart->transform()), glm::vec3(1));
    // The keel hangs off to one side, so without frozen rotation the cart would tip and the
    // heights would not hold. The keel's bottom is 1.5 below the pivot, the hull's 0.5.
    AddBody(cart)->SetConstraints(RigidbodyConstraints::FreezeRotation);
    h.Step(100);
    if (c.switchWhileResting) {
      EXPECT_NEAR(cart->transform().position().y, 1.5f, 0.02f);
      Physics::IgnoreLayerCollision(kCars, kGhostFloor, true);
      // Asked with the layers swapped: the setting belongs to the pair, whichever comes first.
      EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGhostFloor, kCars));
      // The cart must now sink by 1 onto its hull. If it kept its old contact or stayed asleep, it
      // would remain at 1.5.
      h.Step(100);
    }
    EXPECT_NEAR(cart->transform().position().y, c.restHeight, 0.02f);
    Physics::IgnoreLayerCollision(kCars, kGhostFloor, false);
    // The next case builds in the same place and world, so leftovers would collide with it.
    DestroyImmediate(cart);
    DestroyImmediate(floor);
  }
}

}  // namespace
