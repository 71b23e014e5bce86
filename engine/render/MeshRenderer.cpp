/*
 * Turns a mesh, its materials and a transform into render items, one per sub-mesh that has both
 * triangles and a material. The world box is cached against the versions of the transform and the
 * mesh, and it also decides when the far mesh takes over.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds(); }

Bounds MeshRenderer::bounds() const {
  const Transform& t = transform();
  // Real mesh ids start at 1, so 0 stands for no mesh. The id is compared as well as the version
  // because two meshes can be at the same version.
  const uint64_t meshId = mesh_ ? mesh_->id() : 0, meshVersion = mesh_ ? mesh_->version() : 0;
  if (t.version() != cachedTransform_ || meshId != cachedMesh_ || meshVersion != cachedMeshVersion_) {
    cached_ =
        mesh_ ? mesh_->bounds().Transformed(t.localToWorldMatrix()) : Bounds(t.position(), glm::vec3(0));
    cachedTransform_ = t.version();
    cachedMesh_ = meshId;
    cachedMeshVersion_ = meshVersion;
  }
  return cached_;
}

void MeshRenderer::SetFarMesh(std::shared_ptr<Mesh> far, float fromMetres) {
  far_ = std::move(far);
  farFrom_ = std::max(fromMetres, 0.0f);
}

void MeshRenderer::AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) {
  const auto materials = sharedMaterials();
  if (!mesh_ || materials.empty()) return;
  const Mesh* drawn = mesh_.get();
  if (far_) {
    const Bounds b = bounds();
    // Clamping the camera position into the box gives the box's nearest point. Inside the box the
    // distance is 0, so the near mesh is drawn even with a threshold of 0.
    if (glm::distance(view.position, glm::clamp(view.position, b.min(), b.max())) > farFrom_)
      drawn = far_.get();
  }
  const glm::mat4& model = transform().localToWorldMatrix();
  const int parts = std::max(drawn->subMeshCount(), 1);
  for (int i = 0; i < parts; ++i) {
    // With 2 materials and 3 sub-meshes, sub-mesh 2 reuses material 1.
    const Material* m = materials[std::min(static_cast<size_t>(i), materials.size() - 1)].get();
    if (!m || drawn->GetTriangles(i).empty()) continue;
    out.push_back({drawn, m, i, model, castShadows(), receiveShadows(), 0});
    out.back().fixedMesh = isStatic();
  }
}

}  // namespace engine
