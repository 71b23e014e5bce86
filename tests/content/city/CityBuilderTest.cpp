#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/city/CityBatching.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPalette.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/InstallWorld.h"

namespace {

using namespace content::city;

CityParams Params(int bx, int bz, uint32_t seed) {
  CityParams p;
  p.blocksX = bx;
  p.blocksZ = bz;
  p.seed = seed;
  return p;
}

// A harness with the world and the headless renderer, showing one generated city.
class CityScene : public ::testing::Test {
 protected:
  void Load(const CityParams& params, CityStyle style = CityStyle::Normal, bool world = false) {
    if (world) engine::InstallWorld(h.engine());
    engine::InstallRender(h.engine(), engine::RenderMode::Null);
    layout = GenerateCity(params);
    h.RegisterScene("City", [this, style] {
      ApplyCityEnvironment(style);
      BuildCity(layout, style);
    });
    ASSERT_TRUE(h.LoadScene("City"));
    h.Step();
  }

  engine::Harness h;
  CityLayout layout;
};

// Thousands of objects, a handful of shapes: the renderer can draw the city instanced.
TEST_F(CityScene, ThousandsOfObjectsShareFewMeshesAndMaterials) {
  Load(Params(8, 8, 7));
  const auto renderers = engine::GameObject::FindObjectsOfType<engine::MeshRenderer>();
  std::set<const engine::Mesh*> meshes;
  std::set<const engine::Material*> materials;
  for (const engine::MeshRenderer* r : renderers) {
    meshes.insert(r->mesh().get());
    materials.insert(r->sharedMaterial().get());
  }
  EXPECT_GT(renderers.size(), 3000u);
  EXPECT_LE(meshes.size(), 40u);
  EXPECT_LE(materials.size(), 60u);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

// What the player and the game's systems look for by tag or name is there, and solid.
TEST_F(CityScene, TaggedPlacesExistAndAreSolid) {
  Load(Params(8, 8, 7));
  for (const char* tag : {"Environment", "EnvironmentV", "FreeClimb", "Helicopter"}) {
    const auto tagged = engine::GameObject::FindGameObjectsWithTag(tag);
    ASSERT_FALSE(tagged.empty()) << tag;
    for (engine::GameObject* go : tagged) ASSERT_NE(go->GetComponent<engine::Collider>(), nullptr) << tag;
  }
  EXPECT_NE(h.Find("HelicopterPad"), nullptr);
  const CityMap* map = h.Find("City")->GetComponent<CityMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->roads.nodeCount(), static_cast<int>(layout.junctions.size()));
  EXPECT_EQ(map->roads.edgeCount(), static_cast<int>(layout.segments.size()));
}

// From the street, a walker can reach the middle of every room through its door.
TEST_F(CityScene, EveryInteriorIsReachableOnFootFromTheStreet) {
  Load(Params(3, 3, 21), CityStyle::Normal, true);
  ASSERT_TRUE(engine::NavMesh::Exists());
  ASSERT_FALSE(layout.interiors.empty());
  const glm::vec2 lane = layout.lanes.front().start;
  const glm::vec3 street{lane.x, 0, lane.y};
  for (const Interior& in : layout.interiors) {
    const glm::vec3 inside{in.inside.x, layout.sidewalkHeight, in.inside.y};
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(street, inside, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(glm::distance(path.corners.back(), inside), 0.6f);
    // The only way in is the door: the path passes within reach of it.
    const glm::vec3 door{in.door.x, layout.sidewalkHeight, in.door.y};
    float nearest = 1e9f;
    for (size_t i = 1; i < path.corners.size(); ++i) {
      const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
      const float t =
          glm::clamp(glm::dot(door - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::distance(a + (b - a) * t, door));
    }
    EXPECT_LT(nearest, in.doorWidth * 0.5f + 0.3f);
  }
}

// Winter swaps every material for its snow twin; nothing of summer is left on screen.
TEST_F(CityScene, SnowCityWearsOnlySnowMaterials) {
  const CityPalette summer = MakePalette(CityStyle::Normal), winter = MakePalette(CityStyle::Snow);
  const auto s = summer.all(), w = winter.all();
  ASSERT_EQ(s.size(), w.size());
  for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(w[i]->name(), s[i]->name() + "Snow");
  EXPECT_NE(s[0]->mainTexture()->pixels(), w[0]->mainTexture()->pixels());
  EXPECT_GT(winter.roof->color().r, summer.roof->color().r + 0.2f);

  Load(Params(2, 2, 4), CityStyle::Snow);
  for (const engine::MeshRenderer* r : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>()) {
    const std::string& name = r->sharedMaterial()->name();
    ASSERT_TRUE(name.size() > 4 && name.ends_with("Snow")) << name;
  }
}

// Down the main street from a car, the batched city's far trees, poles and tanks come in fewer
// sides: the frame has markedly fewer triangles than the same view at full detail throughout.
TEST_F(CityScene, FarRoundShapesDrawFewerTriangles) {
  Load(Params(8, 8, 7));
  int rounds = 0;
  for (const engine::MeshRenderer* r : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>())
    if (r->farMesh()) {
      ++rounds;
      EXPECT_LT(r->farMesh()->indexCount(), r->mesh()->indexCount()) << r->name();
    }
  EXPECT_GT(rounds, 500) << "trees, lamp poles and tanks";
  BatchCityScenery(engine::GameObject::Find("City"));
  engine::GameObject* eye = engine::GameObject::Create("eye");
  eye->transform().SetPosition({-1.6f, 2.2f, -90});
  eye->transform().LookAt({0, 3, 0});
  eye->AddComponent<engine::Camera>()->SetClipPlanes(0.3f, 1000);
  h.Step();
  engine::RenderSystem& rs = *engine::RenderSystem::Find();
  const int lod = rs.lastFrame().triangles;
  for (engine::MeshRenderer* r : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>())
    if (r->farMesh()) r->SetFarMesh(r->mesh(), r->farFrom());  // full detail at every distance
  h.Step();
  EXPECT_LT(static_cast<double>(lod), rs.lastFrame().triangles * 0.85);
}

}  // namespace
