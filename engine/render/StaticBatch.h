#pragma once
// Static batching: scenery that never moves, merged once at load into a mesh per patch of ground
// and material. A software rasteriser pays for every instance it draws, so a city of thousands of
// small instanced parts costs far more than the same triangles in a few hundred meshes. The merged
// meshes keep their patch's place for culling; the original renderers are switched off, their
// objects and colliders stay as they were for the game's own use.

#include <span>

#include "engine/render/MeshRenderer.h"

namespace engine {

class Transform;

struct StaticBatchStats {
  int merged = 0;   // renderers folded into a batch
  int batches = 0;  // merged renderers made
};

// Merges `renderers` (each its mesh with its first material, in their world place) into one
// renderer per `chunkSize` metres square, material, shadow flags and cull distance (where members
// have far meshes, see MeshRenderer::SetFarMesh, the batch has one too: theirs merged), made as
// children "StaticBatch" of `parent` (null: scene roots). A renderer of more than one sub-mesh, of
// no mesh or that is switched off is left alone.
StaticBatchStats CombineStatic(std::span<MeshRenderer* const> renderers, Transform* parent, float chunkSize);

}  // namespace engine
