#include "engine/render/StaticBatch.h"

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
  std::vector<MeshRenderer*> members;
};

void Append(const MeshRenderer& r, const glm::mat4& toParent, std::vector<glm::vec3>& pos,
            std::vector<glm::vec3>& nor, std::vector<glm::vec2>& uv, std::vector<glm::vec4>& col,
            std::vector<uint32_t>& idx) {
  const Mesh& m = *r.mesh();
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
    g.members.push_back(r);
  }
  // Vertices in the parent's space, so the batch stands where its members stood under any parent.
  const glm::mat4 toParent = parent ? glm::inverse(parent->localToWorldMatrix()) : glm::mat4(1.0f);
  StaticBatchStats stats;
  for (auto& [key, g] : groups) {
    std::vector<glm::vec3> pos, nor;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> col;
    std::vector<uint32_t> idx;
    for (const MeshRenderer* r : g.members) Append(*r, toParent, pos, nor, uv, col, idx);
    auto mesh = std::make_shared<Mesh>("StaticBatch");
    mesh->SetVertices(std::move(pos));
    mesh->SetNormals(std::move(nor));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(col));
    mesh->SetTriangles(std::move(idx));
    mesh->RecalculateBounds();
    GameObject* go = GameObject::Create("StaticBatch", parent);
    auto* batch = go->AddComponent<MeshRenderer>(std::move(mesh), g.material);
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
