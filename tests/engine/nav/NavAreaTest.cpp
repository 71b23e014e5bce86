/*
 * Checks that areas marked on the ground reach the navigation mesh and steer point sampling, path
 * finding and walking agents. Street() supplies the layout for three of the tests, which ask for
 * points, paths or a walk under pedestrian, vehicle or cost-weighted filters. Three tests query a
 * NavMeshData they build themselves. The other two install a NavSystem in a Harness first, because
 * scene volumes, agents and the static NavMesh calls work on the mesh that system holds.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "NavTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavSystem.h"

using namespace engine;
using namespace nav_test;

namespace {

// A street across the ground along X (|z| < 2) with a crossing over it (|x| < 1.5); pavement on
// both sides.
NavGeometry Street() {
  NavGeometry g = OpenGround();
  // Order matters: a later mark replaces an earlier one where they overlap. Sidewalk covers the
  // whole ground, road takes |z| < 2 from it, and the crossing takes |x| < 1.5 from the road. The
  // second argument is a full size, so 4 along z reaches 2 to each side.
  g.MarkArea({0, 0, 0}, {20, 2, 20}, kNavSidewalkArea);
  g.MarkArea({0, 0, 0}, {20, 2, 4}, kNavRoadArea);
  g.MarkArea({0, 0, 0}, {3, 2, 4}, kNavCrossingArea);
  return g;
}

TEST(NavAreas, SurfacesTakeTheAreaOfTheVolumesOverThem) {
  const auto mesh = NavMeshData::Build(Street());
  ASSERT_NE(mesh, nullptr);
  struct Case {
    glm::vec3 at;
    int area;
  } const cases[] = {
      {{6, 0, 0}, kNavRoadArea},
      {{0, 0, 0.5f}, kNavCrossingArea},
      {{6, 0, 6}, kNavSidewalkArea},
      {{-6, 0, -6}, kNavSidewalkArea},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition(c.at, 0.3f, hit)) << c.at.x << "," << c.at.z;
    // Comparing the whole mask, not just testing one bit, also proves that no covered mark is left
    // on the surface.
    EXPECT_EQ(hit.mask, NavAreaBit(c.area)) << c.at.x << "," << c.at.z;
  }
  // A pedestrian asked for a point in the road is given the nearest kerb.
  NavMeshHit kerb;
  // The nearest road edge is z = 2, 1.5 m away and well inside the 4 m reach. Accepting 1.8 below
  // leaves room for a mesh edge that does not lie exactly on the mark.
  ASSERT_TRUE(mesh->SamplePosition({6, 0, 0.5f}, 4.0f, kerb, kNavPedestrianAreas));
  EXPECT_GE(std::abs(kerb.position.z), 1.8f);
  EXPECT_EQ(kerb.mask, NavAreaBit(kNavSidewalkArea));
}

TEST(NavAreas, MasksAndCostsShapePaths) {
  const auto mesh = NavMeshData::Build(Street());
  ASSERT_NE(mesh, nullptr);
  const glm::vec3 south{6, 0, -6}, north{6, 0, 6};
  // Gives the smallest |x| among the corners, that is, how near the path bends to the crossing at
  // x = 0. A straight path at x = 6 gives 6, one over the crossing less than 1.5, and a path
  // without corners 1e9, which fails the checks below.
  auto widestDetour = [](const NavMeshPath& p) {
    float closest = 1e9f;
    for (const glm::vec3& c : p.corners) closest = std::min(closest, std::abs(c.x));
    return closest;
  };
  NavMeshPath path;
  ASSERT_TRUE(mesh->CalculatePath(south, north, kNavAllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u) << "any area: straight over the road";

  ASSERT_TRUE(mesh->CalculatePath(south, north, kNavPedestrianAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(widestDetour(path), 1.5f) << "people cross at the crossing";

  NavQueryFilter dearRoad;
  // At a cost of 20 the 4 m of road straight ahead weigh 80. The way over the crossing is about 16
  // m long in total, so it wins as long as the other areas cost around 1.
  dearRoad.costs[kNavRoadArea] = 20.0f;
  ASSERT_TRUE(mesh->CalculatePath(south, north, dearRoad, path));
  EXPECT_LT(widestDetour(path), 1.5f) << "an expensive road is avoided where a cheap way exists";

  // The crossing spans the road's full width, so this drive completes only if the vehicle mask
  // takes in the crossing as well.
  ASSERT_TRUE(mesh->CalculatePath({-8, 0, 0}, {8, 0, 0.5f}, kNavVehicleAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The goal lies on the pavement, outside the mask. The call still succeeds, but the path has to
  // end within the road, whose edge is at z = 2.
  ASSERT_TRUE(mesh->CalculatePath({-8, 0, 0}, north, kNavVehicleAreas, path));
  EXPECT_LT(std::abs(path.corners.back().z), 2.1f) << "cars do not drive onto the pavement";
}

// Raised pavements and pads are thin boxes; their tops must stay walkable while the ground inside
// a building (also a box) must not.
TEST(NavAreas, ThinSlabsAreWalkableOnTopSolidsStayClosed) {
  // A walkable case probes the top of its box, center.y + half.y: 0.075 + 0.075 = 0.15 for the
  // kerb. The sunk building spans y = -0.2 to 3.8, so the ground cuts through it instead of
  // touching its underside.
  struct Case {
    const char* what;
    glm::vec3 center;
    glm::vec3 half;
    glm::vec3 probe;
    bool walkable;
  } const cases[] = {
      {"kerb-high pavement slab", {4, 0.075f, 4}, {3, 0.075f, 3}, {4, 0.15f, 4}, true},
      {"slab a cell thick", {4, 0.1f, 4}, {3, 0.1f, 3}, {4, 0.2f, 4}, true},
      {"slab at the climb height", {4, 0.2f, 4}, {3, 0.2f, 3}, {4, 0.4f, 4}, true},
      {"thin platform above the ground", {4, 1.1f, 4}, {3, 0.1f, 3}, {4, 1.2f, 4}, true},
      {"ground inside a building", {4, 2, 4}, {3, 2, 3}, {4, 0, 4}, false},
      {"ground inside a building sunk into it", {4, 1.8f, 4}, {3, 2, 3}, {4, 0, 4}, false},
  };
  for (const Case& c : cases) {
    NavGeometry g = OpenGround();
    g.AddBox(c.center, c.half);
    const auto mesh = NavMeshData::Build(g);
    ASSERT_NE(mesh, nullptr) << c.what;
    NavMeshHit hit;
    // With this short reach a hit in a building can only be the floor inside: the walls are 3 m
    // from the probe and the roofs at least 3.8 m up.
    const bool found = mesh->SamplePosition(c.probe, 0.25f, hit);
    EXPECT_EQ(found, c.walkable) << c.what;
    if (found && c.walkable) {
      EXPECT_NEAR(hit.position.y, c.probe.y, 0.21f) << c.what;
    }
  }
}

// A scene marks its areas with volumes: turned with their objects, the active ones only.
TEST(NavAreas, SceneVolumesMarkTheMeshWhenTheSceneLoads) {
  Harness h;
  NavSystem* nav = NavSystem::Install(h.engine());
  nav->SetGeometryProvider([](NavGeometry& out) { out.AddGroundQuad(glm::vec3(0.0f), 20, 20); });
  h.RegisterScene("MainMenu", [] {
    GameObject* street = GameObject::Create("Street");
    street->transform().SetPosition({0, 0, 3});
    // Turned, the volume covers |x| < 2 and z from -7 to 13. Unturned it would cover z from 1 to 5
    // only, missing the first two probes below and marking the third, (6, 0, 3), as road.
    street->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* road = street->AddComponent<NavMeshModifierVolume>();
    road->size = {20, 2, 4};  // along its own X: turned, it runs north-south through x = 0
    road->area = kNavRoadArea;
    GameObject* unused = GameObject::Create("Switched off");
    auto* off = unused->AddComponent<NavMeshModifierVolume>();
    off->size = {20, 2, 20};
    off->area = kNavCrossingArea;
    // This volume lies over the whole ground, so if inactive objects counted, the probe at (6, 0,
    // 3) would come back as crossing.
    unused->SetActive(false);
  });
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  struct Case {
    glm::vec3 at;
    int area;
  } const cases[] = {{{0, 0, -5}, kNavRoadArea}, {{0, 0, 8}, kNavRoadArea}, {{6, 0, 3}, kNavWalkableArea}};
  for (const Case& c : cases) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(c.at, 0.3f, hit)) << c.at.x << "," << c.at.z;
    EXPECT_EQ(hit.mask, NavAreaBit(c.area)) << c.at.x << "," << c.at.z;
  }
}

TEST(NavAreas, AgentsKeepToTheirMask) {
  Harness h;
  NavSystem* nav = NavSystem::Install(h.engine());
  ASSERT_TRUE(nav->Build(Street()));
  GameObject* go = GameObject::Create("Walker");
  go->transform().SetPosition({6, 0, -6});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetAreaMask(kNavPedestrianAreas);
  agent->SetSpeed(3.0f);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
  bool onRoad = false;
  // 600 steps of 1/30 s are 20 s, enough for 60 m at 3 m/s, while the way over the crossing is
  // about 16 m. The loop does not end on arrival, so the agent must also stay at its goal.
  for (int i = 0; i < 600; ++i) {
    nav->Step(1.0f / 30.0f);
    NavMeshHit hit;
    // Only a road hit counts; the crossing has its own bit and may be walked on.
    if (NavMesh::SamplePosition(go->transform().position(), 0.3f, hit) &&
        hit.mask == NavAreaBit(kNavRoadArea))
      onRoad = true;
  }
  EXPECT_FALSE(onRoad) << "walked on the road";
  EXPECT_LT(glm::distance(go->transform().position(), glm::vec3(6, 0, 6)), 0.5f);
  // A destination in the road is moved to where the agent may stand.
  ASSERT_TRUE(agent->SetDestination({6, 0, 0.5f}));
  // destination() reports the point the agent really heads for, not the one asked for.
  EXPECT_GE(std::abs(agent->destination().z), 1.8f);
}

}  // namespace
