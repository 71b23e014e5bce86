#pragma once
// Draws a mesh with its transform: material i on sub-mesh i (the last material covers the rest).
// Renderers sharing a mesh and a material are drawn together in one instanced call.

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

  // Level of detail: once the nearest point of the bounds lies more than `fromMetres` from the
  // camera, `far` (the same shape in fewer triangles, with the same parts) is drawn and casts the
  // shadow instead; the bounds stay the mesh's. A software driver pays for every vertex of a far
  // tree as much as of a near one. Null: the mesh at every distance.
  void SetFarMesh(std::shared_ptr<Mesh> far, float fromMetres);
  const std::shared_ptr<Mesh>& farMesh() const { return far_; }
  float farFrom() const { return farFrom_; }

  // Follows the transform and edits of the mesh (cached by their versions).
  Bounds bounds() const override;
  // The mesh's own box, before the transform.
  Bounds localBounds() const;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Mesh> far_;
  float farFrom_ = 0;
  mutable Bounds cached_;
  mutable uint64_t cachedTransform_ = ~0ull;
  mutable uint64_t cachedMesh_ = 0;
  mutable uint64_t cachedMeshVersion_ = 0;
};

}  // namespace engine
