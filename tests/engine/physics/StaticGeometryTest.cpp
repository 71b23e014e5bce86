/*
 * Checks the triangles that Physics::CollectStaticGeometry gathers from the colliders in the
 * scene. The first test runs a table of small scenes and counts triangles, to show which colliders
 * take part. The second poses, stretches and mirrors a box and a floor, then checks from the
 * triangles alone that they face outward and cover the right area. Both loops share one scene, so
 * each pass has to destroy what it built.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/StaticGeometry.h"

using namespace physics_test;

namespace {

glm::vec3 NormalOf(const std::vector<glm::vec3>& v, const std::vector<int>& idx, size_t t) {
  // t is the position of a triangle's first index, not the triangle's number, so callers step by
  // 3. The result is not normalized: its length is twice the triangle's area, and its sign follows
  // the winding.
  const glm::vec3 a = v[static_cast<size_t>(idx[t])], b = v[static_cast<size_t>(idx[t + 1])],
                  c = v[static_cast<size_t>(idx[t + 2])];
  return glm::cross(b - a, c - a);
}

struct IncludeCase {
  const char* name;
  std::function<void()> build;  // one collider, or none that counts
  // A box has six faces of two triangles, hence 12. Zero means the collider must be left out.
  int triangles;
};

TEST_F(PhysicsTest, StaticGeometryHoldsWhatNavigationCanWalkOn) {
  const IncludeCase cases[] = {
      {"static box", [] { AddBox(Place("box", glm::vec3(0)), glm::vec3(1)); }, 12},
      {"kinematic box",
       [] {
         GameObject* go = Place("box", glm::vec3(0));
         AddBox(go, glm::vec3(1));
         AddBody(go, 1, true);
       },
       12},
      {"box under a kinematic parent",
       [] {
         // The body sits on the root and the collider on its child, so the collector has to look
         // up the hierarchy to find out what moves the box.
         GameObject* root = Place("root", glm::vec3(0));
         AddBody(root, 1, true);
         AddBox(Place("box", glm::vec3(1, 0, 0), &root->transform()), glm::vec3(1));
       },
       12},
      {"sphere as its box", [] { AddSphere(Place("ball", glm::vec3(0)), 1); }, 12},
      {"capsule as its box", [] { Place("pill", glm::vec3(0))->AddComponent<CapsuleCollider>(); }, 12},
      {"mesh as it is",
       [] { Place("ground", glm::vec3(0))->AddComponent<MeshCollider>()->SetMesh(FloorMesh(5)); }, 2},
      {"dynamic box",
       [] {
         GameObject* go = Place("box", glm::vec3(0, 10, 0));
         AddBox(go, glm::vec3(1));
         AddBody(go);
       },
       0},
      {"trigger", [] { AddBox(Place("zone", glm::vec3(0)), glm::vec3(1), true); }, 0},
      {"disabled collider", [] { AddBox(Place("box", glm::vec3(0)), glm::vec3(1))->SetEnabled(false); }, 0},
      {"inactive object",
       [] {
         GameObject* go = Place("box", glm::vec3(0));
         AddBox(go, glm::vec3(1));
         go->SetActive(false);
       },
       0},
      {"layer outside the mask",
       [] {
         GameObject* go = Place("box", glm::vec3(0));
         go->SetLayer(7);
         AddBox(go, glm::vec3(1));
       },
       0},
  };
  for (const IncludeCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    // Both lists start with stale content. The cases that expect zero indices pass only if the
    // call replaces what it is given instead of appending to it.
    std::vector<glm::vec3> vertices{glm::vec3(99)};
    std::vector<int> indices{0, 0, 0};
    Physics::CollectStaticGeometry(vertices, indices, ~LayerMask::Bit(7));
    EXPECT_EQ(indices.size(), static_cast<size_t>(3 * c.triangles));
    for (int i : indices) EXPECT_LT(static_cast<size_t>(i), vertices.size());
    // The loop runs over its own list because destroying a root changes the scene. Anything left
    // behind would add its triangles to the next case.
    std::vector<GameObject*> roots = h.engine().activeScene().roots();
    for (GameObject* go : roots) DestroyImmediate(go);
  }
}

struct WindingCase {
  const char* name;
  glm::vec3 euler;
  glm::vec3 scale;
};

TEST_F(PhysicsTest, StaticGeometryFacesOutwardWhateverThePose) {
  const WindingCase cases[] = {
      {"plain", glm::vec3(0), glm::vec3(1)},
      {"turned", glm::vec3(30, 45, 60), glm::vec3(1)},
      {"stretched", glm::vec3(0, 90, 0), glm::vec3(3, 0.5f, 2)},
      {"mirrored", glm::vec3(10, 0, 0), glm::vec3(-1, 1, 1)},
  };
  for (const WindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* box = Place("box", glm::vec3(4, 1, -2));
    box->transform().SetEulerAngles(c.euler);
    box->transform().SetLocalScale(c.scale);
    AddBox(box, glm::vec3(2, 1, 4))->SetCenter(glm::vec3(0.5f, 0, 0));
    GameObject* ground = Place("ground", glm::vec3(0, -3, 0));
    // The floor takes the same scale as the box, so a negative x flips the winding of a plain mesh
    // too, not just that of a box.
    ground->transform().SetLocalScale(c.scale);
    ground->AddComponent<MeshCollider>()->SetMesh(FloorMesh(5));

    std::vector<glm::vec3> v;
    std::vector<int> idx;
    Physics::CollectStaticGeometry(v, idx);
    // 12 triangles of the box and 2 of the floor. The loop below reads indices in threes and
    // relies on this.
    ASSERT_EQ(idx.size(), 3u * 14);
    const glm::vec3 centre = box->transform().TransformPoint(glm::vec3(0.5f, 0, 0));
    float area = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      const glm::vec3 n = NormalOf(v, idx, t);
      const glm::vec3 mid = (v[static_cast<size_t>(idx[t])] + v[static_cast<size_t>(idx[t + 1])] +
                             v[static_cast<size_t>(idx[t + 2])]) /
                            3.0f;
      // Height tells the two colliders apart: the floor lies at y = -3, while the box around y = 1
      // stays above -2.5 in each pose.
      if (mid.y < -2.5f) {
        EXPECT_GT(n.y, 0) << "the ground faces up";
      } else {
        EXPECT_GT(glm::dot(n, mid - centre), 0) << "box triangle " << t / 3 << " faces in";
        area += glm::length(n) / 2;
      }
    }
    // The box's surface, scaled: 2 (ab + bc + ca) with a, b, c the scaled sides.
    const glm::vec3 s = glm::abs(c.scale) * glm::vec3(2, 1, 4);
    EXPECT_NEAR(area, 2 * (s.x * s.y + s.y * s.z + s.z * s.x), 1e-3f * area);
    DestroyImmediate(box);
    DestroyImmediate(ground);
  }
}

}  // namespace
