#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Display.h"
#include "engine/harness/Harness.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatch.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

class StaticBatchTest : public ::testing::Test {
 protected:
  StaticBatchTest() : rs(InstallRender(h.engine(), RenderMode::Null)) { Display::Set(1280, 720); }
  Harness h;
  RenderSystem& rs;
};

// Where each box stands and how it is turned, scaled or mirrored; the merged mesh puts every corner
// where the box's own transform put it, with faces still turned outwards.
TEST_F(StaticBatchTest, MergedMeshKeepsEveryPartInItsWorldPlaceAndFacingOut) {
  struct Case {
    glm::vec3 position, euler, scale;
  } cases[] = {
      {{1, 0.5f, 1}, {0, 0, 0}, {1, 1, 1}},
      {{3, 1, 2}, {0, 45, 0}, {2, 1, 0.5f}},
      {{6, 2, 1}, {30, 10, 70}, {1, 3, 1}},
      {{1, 0.5f, 7}, {0, 20, 0}, {-1, 1, 1}},  // mirrored
  };
  GameObject* root = GameObject::Create("root");
  root->transform().SetPosition({5, 0, 5});  // the batch lives under a parent that is not at the origin
  auto material = Material::CreateLit({1, 1, 1, 1});
  std::vector<MeshRenderer*> parts;
  for (const Case& c : cases) {
    MeshRenderer* r = MakeBox("part", c.position);
    r->transform().SetEulerAngles(c.euler);
    r->transform().SetLocalScale(c.scale);
    r->SetSharedMaterial(material);
    r->gameObject().AddComponent<Light>()->SetType(LightType::Point);  // something game code may use
    parts.push_back(r);
  }
  std::vector<glm::vec3> expected;
  for (const MeshRenderer* r : parts)
    for (const glm::vec3& v : r->mesh()->vertices())
      expected.push_back(glm::vec3(r->transform().localToWorldMatrix() * glm::vec4(v, 1)));

  const StaticBatchStats stats = CombineStatic(parts, &root->transform(), 1000);  // one patch
  EXPECT_EQ(stats.merged, 4);
  EXPECT_EQ(stats.batches, 1);
  const auto batches = root->GetComponentsInChildren<MeshRenderer>();
  ASSERT_EQ(batches.size(), 1u);
  const MeshRenderer& batch = *batches[0];
  const Mesh& merged = *batch.mesh();
  ASSERT_EQ(merged.vertexCount(), expected.size());
  const glm::mat4 toWorld = batch.transform().localToWorldMatrix();
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT(glm::distance(glm::vec3(toWorld * glm::vec4(merged.vertices()[i], 1)), expected[i]), 1e-4f)
        << i;
  // Clockwise seen from outside (the engine's winding): the face's own normal agrees with the
  // vertex normals, mirrored part included.
  const auto tris = merged.GetTriangles(0);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const glm::vec3 a = merged.vertices()[tris[t]], b = merged.vertices()[tris[t + 1]],
                    c = merged.vertices()[tris[t + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(face, merged.normals()[tris[t]]), 0) << "triangle " << t / 3;
  }
  // The parts are still there for the game, with all they carry, only no longer drawn themselves.
  for (MeshRenderer* r : parts) {
    EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(r->gameObject().activeInHierarchy());
    EXPECT_TRUE(r->gameObject().GetComponent<Light>()->enabled());
  }
}

// One batch per patch of ground, material, shadow flags and cull distance; the frame draws far
// fewer items than before.
TEST_F(StaticBatchTest, GroupsByPatchMaterialShadowAndCullDistance) {
  MakeCamera("eye", {0, 30, -60}, {0, 0, 20});
  auto red = Material::CreateLit({1, 0, 0, 1}), blue = Material::CreateLit({0, 0, 1, 1});
  std::vector<MeshRenderer*> parts;
  for (int x = 0; x < 10; ++x) {
    for (int z = 0; z < 10; ++z) {
      MeshRenderer* r = MakeBox("prop", {static_cast<float>(x) * 6 - 27, 0.5f, static_cast<float>(z) * 6});
      r->SetSharedMaterial((x + z) % 2 == 0 ? red : blue);
      if (x == 0) r->SetCastShadows(false);
      if (z == 9) r->SetCullDistance(500);
      parts.push_back(r);
    }
  }
  h.Step();
  const int before = rs.lastFrame().drawn;
  EXPECT_EQ(before, 100);
  // Patches of 32 m: x splits at 0, z at 32, so four patches of two materials each (8); the
  // shadowless column adds its two materials in each of its two patches, less the corner it shares
  // with the far-culled row (3, plus that corner alone: 4), and the far-culled row its two
  // materials in each of its two patches (4): 17.
  const StaticBatchStats stats = CombineStatic(parts, nullptr, 32);
  EXPECT_EQ(stats.merged, 100);
  EXPECT_EQ(stats.batches, 17);
  h.Step();
  EXPECT_EQ(rs.lastFrame().drawn, stats.batches);
  EXPECT_LT(rs.lastFrame().drawn, before / 4);
}

// A renderer with a cull distance is left out beyond it, times the quality level's share, for the
// picture and the shadow map alike.
TEST_F(StaticBatchTest, CullDistanceFollowsTheQualityLevel) {
  MakeCamera("eye", {0, 1.5f, 0}, {0, 1.5f, 10});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 20, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  struct Case {
    int level;
    float at;
    bool drawn;
  } cases[] = {
      {QualitySettings::High, 38, true},   {QualitySettings::High, 42, false},
      {QualitySettings::Medium, 29, true}, {QualitySettings::Medium, 31, false},
      {QualitySettings::Low, 19, true},    {QualitySettings::Low, 21, false},
  };
  MeshRenderer* prop = MakeBox("prop", {0, 0.5f, 0});
  prop->SetCullDistance(40);
  for (const Case& c : cases) {
    rs.ApplyQuality(c.level, false);
    prop->transform().SetPosition({0, 0.5f, c.at + 0.5f});  // its near face at `at`
    h.Step();
    EXPECT_EQ(rs.lastFrame().drawn, c.drawn ? 1 : 0) << "level " << c.level << " at " << c.at;
  }
  rs.ApplyQuality(QualitySettings::High, false);
  prop->transform().SetPosition({0, 0.5f, 5});
  h.Step();
  EXPECT_GT(rs.lastFrame().shadowCasters, 0);
  prop->transform().SetPosition({0, 0.5f, 45});
  h.Step();
  EXPECT_EQ(rs.lastFrame().shadowCasters, 0) << "culled props cast no shadow either";
}

// Level of detail: beyond its distance a renderer draws (and casts with) its far mesh; a batch of
// members with and without far meshes stays one batch, its far mesh theirs or, lacking one, their own.
TEST_F(StaticBatchTest, FarMeshesAreDrawnBeyondTheirDistanceAndSurviveMerging) {
  Camera* eye = MakeCamera("eye", {0, 2, -5}, {0, 2, 10});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({50, 20, 0});
  sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
  const auto round = Mesh::Sphere(0.5f, 12), coarse = Mesh::Sphere(0.5f, 4), box = Mesh::Box();
  const auto tris = [](const std::shared_ptr<Mesh>& m) {
    return static_cast<int>(m->GetTriangles(0).size() / 3);
  };
  ASSERT_LT(tris(coarse), tris(round));
  auto leaves = Material::CreateLit({0.2f, 0.6f, 0.2f, 1});
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create("crown");
    go->transform().SetPosition({static_cast<float>(i) * 2 + 1, 2, 5});  // all in one patch
    auto* r = go->AddComponent<MeshRenderer>(round, leaves);
    r->SetFarMesh(coarse, 30);
    parts.push_back(r);
  }
  GameObject* sign = GameObject::Create("sign");  // same material, no far mesh
  sign->transform().SetPosition({3, 1, 6});
  parts.push_back(sign->AddComponent<MeshRenderer>(box, leaves));

  struct Case {
    float eyeZ;  // the parts' nearest faces are 4.5 m beyond
    bool far;
  } cases[] = {{-5, false}, {-24, false}, {-26, true}, {-60, true}};
  const int nearTris = 3 * tris(round) + tris(box), farTris = 3 * tris(coarse) + tris(box);
  auto check = [&](const char* what) {
    for (const Case& c : cases) {
      eye->transform().SetPosition({0, 2, c.eyeZ});
      h.Step();
      EXPECT_EQ(rs.lastFrame().triangles, c.far ? farTris : nearTris) << what << " at " << c.eyeZ;
      int cast = 0;
      for (const RenderItem& i : rs.lastShadow().moving)
        cast += static_cast<int>(i.mesh->GetTriangles(i.subMesh).size() / 3);
      for (const RenderItem& i : rs.lastShadow().casters)
        cast += static_cast<int>(i.mesh->GetTriangles(i.subMesh).size() / 3);
      EXPECT_EQ(cast, c.far ? farTris : nearTris) << what << " shadow at " << c.eyeZ;
    }
  };
  check("parts");
  const StaticBatchStats stats = CombineStatic(parts, nullptr, 1000);
  EXPECT_EQ(stats.batches, 1) << "far meshes do not split a patch's batch";
  check("batch");
}

}  // namespace
