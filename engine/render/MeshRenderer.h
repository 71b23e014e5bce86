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

  // Follows the transform and edits of the mesh (cached by their versions).
  Bounds bounds() const override;
  // The mesh's own box, before the transform.
  Bounds localBounds() const;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  mutable Bounds cached_;
  mutable uint64_t cachedTransform_ = ~0ull;
  mutable uint64_t cachedMesh_ = 0;
  mutable uint64_t cachedMeshVersion_ = 0;
};

}  // namespace engine
