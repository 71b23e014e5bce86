#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct Group {
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;
  float cullDistance = 0;
  float farFrom = 0;  // > 0: some member has a far mesh, and the batch one too
  std::vector<MeshRenderer*> members;
};

// Vertex arrays of a merged mesh.
struct Merged {
  std::vector<glm::vec3> pos, nor;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> col;
  std::vector<uint32_t> idx;
};

void Append(const MeshRenderer& r, const Mesh& m, const glm::mat4& toParent, Merged& out) {
  auto& [pos, nor, uv, col, idx] = out;
  const glm::mat4 world = toParent * r.transform().localToWorldMatrix();
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  const auto base = static_cast<uint32_t>(pos.size());
  const size_t n = m.vertexCount();
  for (size_t i = 0; i < n; ++i) {
    pos.push_back(glm::vec3(world * glm::vec4(m.vertices()[i], 1)));
    const glm::vec3 normal = i < m.normals().size() ? normalMatrix * m.normals()[i] : glm::vec3(0, 1, 0);
    const float len = glm::length(normal);
    nor.push_back(len > 1e-8f ? normal / len : glm::vec3(0, 1, 0));
    uv.push_back(i < m.uv().size() ? m.uv()[i] : glm::vec2(0));
    col.push_back(i < m.colors().size() ? m.colors()[i] : glm::vec4(1));
  }
  // A mirroring transform turns the winding round; keep faces facing out.
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
  const std::span<const uint32_t> tris = m.GetTriangles(0);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    idx.push_back(base + tris[t]);
    idx.push_back(base + tris[t + (mirrored ? 2 : 1)]);
    idx.push_back(base + tris[t + (mirrored ? 1 : 2)]);
  }
}

// A far mesh with parts of its own is not one shape in fewer triangles: such a member keeps its mesh.
float FarFromOf(const MeshRenderer& r) {
  return r.farMesh() && r.farMesh()->subMeshCount() == 1 ? r.farFrom() : 0.0f;
}

std::shared_ptr<Mesh> Build(Merged&& m) {
  auto mesh = std::make_shared<Mesh>("StaticBatch");
  mesh->SetVertices(std::move(m.pos));
  mesh->SetNormals(std::move(m.nor));
  mesh->SetUV(std::move(m.uv));
  mesh->SetColors(std::move(m.col));
  mesh->SetTriangles(std::move(m.idx));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

StaticBatchStats CombineStatic(std::span<MeshRenderer* const> renderers, Transform* parent, float chunkSize) {
  const float cell = chunkSize > 0 ? chunkSize : 64.0f;
  using Key = std::tuple<int, int, const Material*, bool, bool, float>;
  std::map<Key, Group> groups;
  for (MeshRenderer* r : renderers) {
    if (!r || !r->enabled() || !r->mesh() || r->mesh()->subMeshCount() != 1 || !r->sharedMaterial()) continue;
    const glm::vec3 c = r->bounds().center;
    const Key key{static_cast<int>(std::floor(c.x / cell)),
                  static_cast<int>(std::floor(c.z / cell)),
                  r->sharedMaterial().get(),
                  r->castShadows(),
                  r->receiveShadows(),
                  r->cullDistance()};
    Group& g = groups[key];
    if (g.members.empty()) {
      g.material = r->sharedMaterial();
      g.castShadows = r->castShadows();
      g.receiveShadows = r->receiveShadows();
      g.cullDistance = r->cullDistance();
    }
    // Members without a far mesh go into the far batch as they are; the nearest switch wins, so no
    // member loses detail before its own distance.
    if (const float from = FarFromOf(*r); from > 0)
      g.farFrom = g.farFrom > 0 ? std::min(g.farFrom, from) : from;
    g.members.push_back(r);
  }
  // Vertices in the parent's space, so the batch stands where its members stood under any parent.
  const glm::mat4 toParent = parent ? glm::inverse(parent->localToWorldMatrix()) : glm::mat4(1.0f);
  StaticBatchStats stats;
  for (auto& [key, g] : groups) {
    Merged near, far;
    for (const MeshRenderer* r : g.members) {
      Append(*r, *r->mesh(), toParent, near);
      if (g.farFrom > 0) Append(*r, FarFromOf(*r) > 0 ? *r->farMesh() : *r->mesh(), toParent, far);
    }
    GameObject* go = GameObject::Create("StaticBatch", parent);
    auto* batch = go->AddComponent<MeshRenderer>(Build(std::move(near)), g.material);
    // The patch switches as a whole once all of it lies beyond the members' distance.
    if (g.farFrom > 0) batch->SetFarMesh(Build(std::move(far)), g.farFrom);
    batch->SetCastShadows(g.castShadows);
    batch->SetStatic(true);
    batch->SetReceiveShadows(g.receiveShadows);
    batch->SetCullDistance(g.cullDistance);
    for (MeshRenderer* r : g.members) r->SetEnabled(false);
    stats.merged += static_cast<int>(g.members.size());
    ++stats.batches;
  }
  return stats;
}

}  // namespace engine
