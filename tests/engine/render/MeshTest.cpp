/*
 * Checks generated and hand-edited meshes through Mesh alone, without a Harness. Factories build
 * shapes whose size, per-vertex arrays and winding are compared with what was asked; a box is then
 * dented to show that edits raise the version while derived data waits for a Recalculate call; a
 * mesh built by hand shows index checks and cloning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  // Full extents, not radii: a cylinder of radius 0.5 and height 3 gives {1, 3, 1}, and a
  // capsule's 3 already includes its caps.
  glm::vec3 size;
};

// Every generated shape: outward winding, unit normals, and bounds of the asked size.
TEST(MeshTest, GeneratedShapesAreClosedOutwardAndSized) {
  const ShapeCase cases[] = {
      {"box",
       [] {
         return Mesh::Box({2, 4, 6});
       },
       {2, 4, 6}},
      {"plane", [] { return Mesh::Plane(10, 4); }, {10, 0, 10}},
      {"cylinder", [] { return Mesh::Cylinder(0.5f, 3, 16); }, {1, 3, 1}},
      {"sphere", [] { return Mesh::Sphere(2, 16); }, {4, 4, 4}},
      {"capsule", [] { return Mesh::Capsule(0.5f, 3, 16); }, {1, 3, 1}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mesh = c.make();
    ASSERT_GT(mesh->indexCount(), 0u);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh->bounds().size(), c.size, 1e-3f)));
    EXPECT_EQ(mesh->normals().size(), mesh->vertexCount());
    EXPECT_EQ(mesh->uv().size(), mesh->vertexCount());
    const auto tris = mesh->GetTriangles();
    const glm::vec3 centre = mesh->bounds().center;
    int inward = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      const glm::vec3 a = mesh->vertices()[tris[i]], b = mesh->vertices()[tris[i + 1]],
                      d = mesh->vertices()[tris[i + 2]];
      const glm::vec3 face = glm::cross(b - a, d - a);
      // Faces point away from the centre (the plane: up).
      const glm::vec3 out = c.size.y == 0 ? glm::vec3(0, 1, 0) : (a + b + d) / 3.0f - centre;
      // Zero counts as inward, so a triangle without area fails too: its cross product is zero.
      if (glm::dot(face, out) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
}

TEST(MeshTest, EditedVerticesBumpTheVersionAndRecomputeOnRequest) {
  const auto mesh = Mesh::Box();
  const uint64_t v0 = mesh->version();
  const Bounds before = mesh->bounds();
  // Dent the top face inwards, as a crash would.
  for (glm::vec3& p : mesh->mutableVertices()) {
    // The box spans -0.5 to 0.5, so this catches just the top vertices; 0.1 then becomes the
    // highest y and the bottom stays at -0.5.
    if (p.y > 0.4f) p.y = 0.1f;
  }
  EXPECT_GT(mesh->version(), v0);
  EXPECT_EQ(mesh->bounds(), before) << "bounds stay until asked for";
  mesh->RecalculateBounds();
  EXPECT_NEAR(mesh->bounds().max().y, 0.1f, 1e-6f);
  EXPECT_NEAR(mesh->bounds().min().y, -0.5f, 1e-6f);

  // Pull one corner of the +Z face out sideways: its face normal tilts, the others stay.
  auto& verts = mesh->mutableVertices();
  size_t corner = 0;
  for (size_t i = 0; i < verts.size(); ++i) {
    if (mesh->normals()[i] == glm::vec3(0, 0, 1) && verts[i].x > 0 && verts[i].y < 0) corner = i;
  }
  verts[corner].z += 1.0f;
  // Read after the vertex edit, so the later comparison sees the bump made by RecalculateNormals
  // and not the one from mutableVertices.
  const uint64_t v1 = mesh->version();
  mesh->RecalculateNormals();
  EXPECT_GT(mesh->version(), v1);
  EXPECT_LT(mesh->normals()[corner].z, 0.99f);
  for (size_t i = 0; i < verts.size(); ++i) {
    if (mesh->normals()[i].y < -0.99f) {
      EXPECT_NEAR(mesh->normals()[i].y, -1.0f, 1e-5f);
    }
  }
  EXPECT_FLOAT_EQ(glm::length(mesh->normals()[corner]), 1.0f);
}

TEST(MeshTest, BadTrianglesAreRefusedAndClonesAreSeparate) {
  LogCapture log;
  Mesh m("strip");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // Three vertices allow indices 0 to 2, so 3 is refused; the next list is refused because two
  // indices make no whole triangle.
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_TRUE(log.HasFragment("past its 3 vertices"));
  // Filling submesh 1 first brings an empty submesh 0 into being: two submeshes, yet still three
  // indices.
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 1));
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.indexCount(), 3u);

  const auto copy = m.Clone();
  EXPECT_NE(copy->id(), m.id());
  copy->mutableVertices()[0] = {5, 5, 5};
  EXPECT_EQ(m.vertices()[0], glm::vec3(0));
}

}  // namespace
