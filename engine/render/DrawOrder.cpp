#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

bool Mirrored(const RenderItem& item) { return glm::determinant(glm::mat3(item.model)) < 0; }

bool SameMaterialState(const RenderItem& a, const RenderItem& b) {
  return a.material == b.material && a.receiveShadows == b.receiveShadows && a.lightMask == b.lightMask;
}

namespace {

// Opaque batches beyond the near band, by material state: each state's batches near first, the
// states by their nearest batch. Every switch of state costs the driver a validation of the whole
// program's uniforms and textures, far more than the few pixels a far batch shades out of order.
void GroupFarByMaterial(std::vector<DrawBatch>& batches) {
  const auto far = std::find_if(batches.begin(), batches.end(),
                                [](const DrawBatch& b) { return b.item->distance >= kNearFirstDistance; });
  if (far == batches.end()) return;
  // Rank of each state: the position of its first (nearest) batch.
  std::vector<size_t> rank(static_cast<size_t>(batches.end() - far));
  std::vector<const RenderItem*> states;
  for (size_t i = 0; i < rank.size(); ++i) {
    const RenderItem& item = *far[static_cast<std::ptrdiff_t>(i)].item;
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const RenderItem* s) { return SameMaterialState(*s, item); });
    if (it == states.end()) it = states.insert(states.end(), &item);
    rank[i] = static_cast<size_t>(it - states.begin());
  }
  std::vector<size_t> byState(rank.size());
  std::iota(byState.begin(), byState.end(), size_t{0});
  std::stable_sort(byState.begin(), byState.end(), [&](size_t a, size_t b) { return rank[a] < rank[b]; });
  std::vector<DrawBatch> grouped;
  grouped.reserve(rank.size());
  for (size_t i : byState) grouped.push_back(far[static_cast<std::ptrdiff_t>(i)]);
  std::copy(grouped.begin(), grouped.end(), far);
}

}  // namespace

std::vector<DrawBatch> PlanBatches(const std::vector<RenderItem>& items, std::vector<size_t>& order,
                                   DrawPass pass) {
  const bool opaque = pass == DrawPass::Opaque;
  order.resize(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Each item's batch key, found once: the sort compares them many times over.
  std::vector<std::tuple<const Material*, uint64_t, int, bool, bool, uint32_t>> keys;
  keys.reserve(items.size());
  for (const RenderItem& it : items) {
    // Shadow batches need the material only where it cuts out.
    const Material* m = opaque || it.material->alphaCutoff() > 0 ? it.material : nullptr;
    keys.emplace_back(m, it.mesh->id(), it.subMesh, opaque ? it.receiveShadows : it.material->cullBackFaces(),
                      Mirrored(it), opaque ? it.lightMask : 0u);
  }
  // Near to far within a batch: the depth test then rejects hidden city blocks before shading.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return keys[a] != keys[b] ? keys[a] < keys[b] : items[a].distance < items[b].distance;
  });
  std::vector<DrawBatch> batches;
  for (size_t i = 0; i < order.size(); ++i) {
    if (!batches.empty() && keys[order[i]] == keys[order[batches.back().first]]) {
      ++batches.back().count;
    } else {
      batches.push_back({i, 1, &items[order[i]]});
    }
  }
  // `first` pointed into `order` while grouping; from here on it indexes the instance list, which
  // follows the same order.
  if (opaque) {
    // Batches by their nearest member, near first: the street's ground, whose centre is further
    // than the nearest buildings, then shades only what they leave uncovered.
    std::stable_sort(batches.begin(), batches.end(), [](const DrawBatch& a, const DrawBatch& b) {
      return a.item->distance < b.item->distance;
    });
    GroupFarByMaterial(batches);
  }
  return batches;
}

}  // namespace engine
