/*
 * Checks the mesh from building to everyday queries: paths round a wall, rebuilt tiles, unusable
 * geometry, solid boxes, nearest points and the change of mesh between scenes. The build tests
 * work on a NavMeshData of their own. The query and scene tests go through the static NavMesh
 * calls, which answer from the mesh held by the installed NavSystem, so a harness and a build or
 * scene load come first. Positions are in metres with y up, and most expectations follow from the
 * wall's extents and the agent radius of 0.5.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "NavTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

using namespace engine;
using namespace nav_test;

namespace {

// Tests each pair of neighbouring corners against the wall's bare footprint, without the agent
// radius. A path with fewer than two corners has no segments and passes, so the caller has to
// check the corner count or the status itself.
void ExpectPathAvoidsWall(const NavMeshPath& path) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
    EXPECT_FALSE(SegmentCrossesRect({a.x, a.z}, {b.x, b.z},
                                    {kWallCenter.x - kWallHalf.x, kWallCenter.z - kWallHalf.z},
                                    {kWallCenter.x + kWallHalf.x, kWallCenter.z + kWallHalf.z}))
        << "segment " << i << " goes through the wall";
  }
}

TEST(NavMeshBuild, PathGoesRoundTheEndOfTheWall) {
  const auto mesh = NavMeshData::Build(WallWorld());
  ASSERT_NE(mesh, nullptr);
  NavMeshPath path;
  ASSERT_TRUE(mesh->CalculatePath({-5, 0, 5}, {5, 0, 5}, kNavAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Two corners would be a straight line, which the wall blocks; a detour needs at least one bend
  // between start and end.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(-5, 0, 5)), 0.0f, 0.25f);
  EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(5, 0, 5)), 0.0f, 0.25f);
  ExpectPathAvoidsWall(path);
  // Round the south end: the wall ends at z = -6 and agents keep their radius from it.
  float southmost = 1e9f;
  for (const glm::vec3& c : path.corners) southmost = std::min(southmost, c.z);
  EXPECT_LT(southmost, -6.0f);
  // From (-5, 5) to the wall's end at (0, -6) is sqrt(25 + 121), about 12.1 m, and the same again
  // on the other side. Less 1 m of slack, the path must be longer than about 23.2 m, against 10 m
  // straight across.
  EXPECT_GT(path.Length(), 2.0f * std::sqrt(5.0f * 5.0f + 11.0f * 11.0f) - 1.0f);
}

TEST(NavMeshBuild, RebuiltTilesTakeInNewGeometry) {
  auto mesh = NavMeshData::Build(OpenGround());
  ASSERT_NE(mesh, nullptr);
  NavMeshPath path;
  ASSERT_TRUE(mesh->CalculatePath({-5, 0, 5}, {5, 0, 5}, kNavAllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u) << "open ground: straight across";

  const NavBounds wall{kWallCenter - kWallHalf, kWallCenter + kWallHalf};
  // The geometry is the whole new world, while the bounds only pick the tiles to build again. A
  // result of 0 would mean that no tile was touched and the old open ground still answers.
  EXPECT_GT(mesh->RebuildTiles(WallWorld(), wall), 0);
  ASSERT_TRUE(mesh->CalculatePath({-5, 0, 5}, {5, 0, 5}, kNavAllAreas, path));
  EXPECT_GE(path.corners.size(), 3u);
  ExpectPathAvoidsWall(path);
}

TEST(NavMeshBuild, UnusableInputIsReportedNotBuilt) {
  struct Case {
    const char* what;
    NavGeometry geometry;
    bool builds;
    const char* logged;
  };
  NavGeometry downward;  // wound clockwise seen from above: a ceiling, not a floor
  downward.AddTriangle({-10, 0, -10}, {10, 0, 10}, {-10, 0, 10});
  downward.AddTriangle({-10, 0, -10}, {10, 0, -10}, {10, 0, 10});
  NavGeometry dangling = OpenGround();
  // Only the index 99 points past the ground's vertices. That one triangle is dropped and the rest
  // still builds, which is why this case expects both a mesh and a log line.
  dangling.indices.insert(dangling.indices.end(), {0, 1, 99});
  Case cases[] = {
      {"no triangles", NavGeometry{}, false, "navigation mesh build: no geometry"},
      {"faces pointing down", downward, false, "navigation mesh build: nothing walkable in the geometry"},
      {"an index past the vertices", dangling, true,
       "navigation mesh build: 1 triangles point at missing vertices and were left out"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a message from an earlier one cannot match.
    LogCapture log;
    const auto mesh = NavMeshData::Build(c.geometry);
    EXPECT_EQ(mesh != nullptr, c.builds) << c.what;
    EXPECT_TRUE(log.Has(c.logged)) << c.what << "\n" << log.Dump();
  }
}

TEST(NavMeshBuild, ClosedBuildingsHaveRoofsButNoFloorInside) {
  NavGeometry g = OpenGround();
  g.AddBox({4, 2, 4}, {3, 2, 3});  // 6 x 6 m, 4 m high: room enough to stand inside
  const auto mesh = NavMeshData::Build(g);
  ASSERT_NE(mesh, nullptr);
  NavMeshHit hit;
  // The walls are 3 m away and the roof 4 m up, so within 1 m only the floor inside could be
  // found.
  EXPECT_FALSE(mesh->SamplePosition({4, 0, 4}, 1.0f, hit)) << "the ground inside a solid is not walkable";
  EXPECT_TRUE(mesh->SamplePosition({4, 4, 4}, 0.5f, hit)) << "its roof is";
  EXPECT_NEAR(hit.position.y, 4.0f, 0.05f);
  // From just inside a wall the nearest ground is outside the building.
  ASSERT_TRUE(mesh->SamplePosition({1.5f, 0, 4}, 2.0f, hit));
  // The building's west face is at x = 1 and the mesh stays an agent radius outside it, near x =
  // 0.5. That is about 1 m from the probe, inside its reach of 2.
  EXPECT_LT(hit.position.x, 1.0f);
}

class NavMeshQueries : public ::testing::Test {
 protected:
  // The system is not kept, because these tests reach the mesh only through the static NavMesh
  // calls.
  void SetUp() override { ASSERT_TRUE(NavSystem::Install(h.engine())->Build(WallWorld())); }
  Harness h;
};

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestPointWithinTheDistance) {
  struct Case {
    const char* what;
    glm::vec3 point;
    float maxDistance;
    bool found;
    glm::vec3 expected;  // when found
    float tolerance;
  };
  // In the wall cases the nearest mesh is 1 m off to either side, half the wall plus the agent
  // radius. Both sides are equally near, so the tolerance of 1.3 around the wall's middle accepts
  // either, and a reach of 0.5 finds nothing.
  const Case cases[] = {
      {"on the ground", {3, 0, 3}, 1.0f, true, {3, 0, 3}, 0.05f},
      {"half a metre above it", {3, 0.5f, 3}, 1.0f, true, {3, 0, 3}, 0.05f},
      // The mesh stops an agent radius (0.5) inside the ground's edge at x = 10.
      {"beside the edge, within reach", {12, 0, 0}, 3.0f, true, {9.5f, 0, 0}, 0.3f},
      {"beside the edge, out of reach", {12, 0, 0}, 1.0f, false, {}, 0},
      {"inside the wall, reaching out of it", {0, 0, 5}, 1.5f, true, {0, 0, 5}, 1.3f},
      {"inside the wall, too short a reach", {0, 0, 5}, 0.5f, false, {}, 0},
      {"far away", {100, 0, 100}, 5.0f, false, {}, 0},
      {"high above", {0, 50, -8}, 5.0f, false, {}, 0},
      {"negative distance", {3, 0, 3}, -1.0f, false, {}, 0},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found) << c.what;
    // The hit carries its own flag, which has to agree with the return value on a miss too.
    EXPECT_EQ(hit.hit, c.found) << c.what;
    if (!c.found) continue;
    EXPECT_LE(glm::distance(hit.position, c.expected), c.tolerance) << c.what;
    // The distance is measured from the point asked about, height included: from 0.5 m above the
    // ground it is about 0.5, not 0.
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f) << c.what;
    EXPECT_LE(hit.distance, c.maxDistance) << c.what;
    // The margin is 0.4 and not the full radius of 0.5, leaving 0.1 for the mesh's rounding.
    EXPECT_FALSE(InsideWall(hit.position, 0.4f)) << c.what << ": a point on the mesh keeps clear of the wall";
  }
}

TEST_F(NavMeshQueries, FacadeCalculatesPathsAndFailsOffTheMesh) {
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 5}, {5, 0, 5}, NavMesh::AllAreas, path));
  ExpectPathAvoidsWall(path);
  // The path still holds the corners of the call before, so the checks below show that a failed
  // call clears it.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 5}, {60, 0, 60}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 5}, {5, 0, 5}, 0, path)) << "an empty area mask walks nowhere";
}

// Stands for a static collider: the provider below collects these as the scene's geometry.
struct StaticBlock : Component {
  glm::vec3 half{1.0f};
};

TEST(NavMeshSceneLoad, EachLoadedSceneGetsItsOwnMesh) {
  Harness h;
  NavSystem* nav = NavSystem::Install(h.engine());
  // Runs at each scene load and looks up the blocks that exist then, so the mesh follows whatever
  // the scene has just created.
  nav->SetGeometryProvider([](NavGeometry& out) {
    for (StaticBlock* b : GameObject::FindObjectsOfType<StaticBlock>())
      out.AddBox(b->transform().position(), b->half);
  });
  auto block = [](const char* name, glm::vec3 at, glm::vec3 half) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<StaticBlock>()->half = half;
  };
  // The scene functions hold block by reference, so they may only run while this test's locals are
  // alive. The ground block is centred at y = -0.5 with a half height of 0.5, which puts its top
  // at y = 0.
  h.RegisterScene("MainMenu", [&] {
    block("Ground", {0, -0.5f, 0}, {10, 0.5f, 10});
    block("Wall", kWallCenter, kWallHalf);
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition({-5, 0, 5});
    walker->AddComponent<NavMeshAgent>();
  });
  h.RegisterScene("ModeScene1", [&] { block("Far plaza", {100, -0.5f, 0}, {5, 0.5f, 5}); });
  h.RegisterScene("ModeScene2", [] {});

  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, 1.0f, hit)) << "nothing loaded yet";
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, 1.0f, hit));
  // The scene's agent woke before the mesh existed and was placed once it was built.
  NavMeshAgent* walker = h.Find("Walker")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(walker->isOnNavMesh());
  EXPECT_TRUE(walker->SetDestination({5, 0, 5}));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 5}, 0.5f, hit)) << "the wall's top is too narrow to stand on";

  ASSERT_TRUE(h.LoadScene("ModeScene1"));
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, 1.0f, hit)) << "the old scene's mesh went with it";
  // The plaza reaches from x = 95 to 105, far from the first scene's ground, so neither mesh could
  // answer for the other.
  EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, 1.0f, hit));

  ASSERT_TRUE(h.LoadScene("ModeScene2"));
  // A scene without geometry leaves no mesh at all, not the one from the scene before.
  EXPECT_FALSE(NavMesh::Exists());
}

}  // namespace
