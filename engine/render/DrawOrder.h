#pragma once
// The order a frame's items are drawn in, and which of them share one instanced call. Kept apart
// from the GL code so the plan is the same headless and can be checked there.

#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A run of items drawn by one instanced call: `count` instances from `first` in the instance
// list, all like `item` (the nearest of them).
struct DrawBatch {
  size_t first = 0;
  size_t count = 0;
  const RenderItem* item = nullptr;
};

enum class DrawPass { Shadow, Opaque };

// Batches nearer than this (their nearest member, metres) are drawn strictly near first, so the
// depth test spares the ground and far blocks behind them; beyond it a batch covers little of the
// screen, and batches of one material are drawn together.
inline constexpr float kNearFirstDistance = 60.0f;

// Groups `items` into batches (mesh, part, material or, for the shadow, only what it needs of it,
// mirroring, lights), near to far within each; `order` receives the item indices in the order of
// the instance list the batches index. Opaque batches come near first inside kNearFirstDistance,
// then by material, each material's batches near first and the materials by their nearest batch.
std::vector<DrawBatch> PlanBatches(const std::vector<RenderItem>& items, std::vector<size_t>& order,
                                   DrawPass pass);

// True when two opaque items take the same material state (program, uniforms and textures).
bool SameMaterialState(const RenderItem& a, const RenderItem& b);

// A transform that mirrors (a negative scale on one axis) turns the winding of every face round;
// such instances batch apart and are drawn with the other winding as their front.
bool Mirrored(const RenderItem& item);

}  // namespace engine
