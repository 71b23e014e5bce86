#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// A street seen from the car: a few meshes and materials at given distances, each item its own
// mesh (a merged patch) unless it shares one.
class DrawOrderTest : public ::testing::Test {
 protected:
  DrawOrderTest() {
    for (int i = 0; i < 3; ++i) materials.push_back(Material::CreateLit({1, 1, 1, 1}));
  }
  void Add(int material, float distance, int mesh = -1) {
    if (mesh < 0) {
      meshes.push_back(Mesh::Box());
      mesh = static_cast<int>(meshes.size()) - 1;
    }
    RenderItem item;
    item.mesh = meshes[static_cast<size_t>(mesh)].get();
    item.material = materials[static_cast<size_t>(material)].get();
    item.distance = distance;
    items.push_back(item);
  }
  std::vector<DrawBatch> Plan(DrawPass pass) {
    std::vector<DrawBatch> batches = PlanBatches(items, order, pass);
    // Every item drawn once, as an instance of the batch that holds its place.
    std::multiset<size_t> seen(order.begin(), order.end());
    EXPECT_EQ(seen.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(seen.count(i), 1u) << "item " << i;
    // The batches' ranges of the instance list tile it without gaps or overlaps.
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const DrawBatch& b : batches) ranges.emplace_back(b.first, b.count);
    std::sort(ranges.begin(), ranges.end());
    size_t instances = 0;
    for (const auto& [first, count] : ranges) {
      EXPECT_EQ(first, instances);
      instances += count;
    }
    EXPECT_EQ(instances, items.size());
    for (const DrawBatch& b : batches) {
      for (size_t k = b.first; k < b.first + b.count; ++k) {
        EXPECT_EQ(items[order[k]].mesh, b.item->mesh);
        if (pass == DrawPass::Opaque) {
          EXPECT_EQ(items[order[k]].material, b.item->material);
        }
      }
    }
    return batches;
  }
  int MaterialSwitches(const std::vector<DrawBatch>& batches) const {
    int switches = 0;
    for (size_t i = 0; i < batches.size(); ++i)
      if (i == 0 || !SameMaterialState(*batches[i - 1].item, *batches[i].item)) ++switches;
    return switches;
  }
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<RenderItem> items;
  std::vector<size_t> order;
};

// Near the camera every batch is drawn near first whatever its material, so the depth test spares
// what lies behind; beyond that each material's batches are drawn together, near first, the
// materials in the order of their nearest batch.
TEST_F(DrawOrderTest, NearBatchesByDistanceFarOnesByMaterial) {
  const float near = kNearFirstDistance;
  Add(1, 5);
  Add(0, 12);
  Add(1, 20);
  Add(0, near - 1);
  // Far patches, materials alternating and out of order.
  for (int i = 0; i < 30; ++i) Add(i % 3, near + 300 - static_cast<float>(i) * 10);
  const std::vector<DrawBatch> batches = Plan(DrawPass::Opaque);
  ASSERT_EQ(batches.size(), items.size());
  for (size_t i = 1; i < 4; ++i) EXPECT_LE(batches[i - 1].item->distance, batches[i].item->distance);
  for (size_t i = 0; i < 4; ++i) EXPECT_LT(batches[i].item->distance, near);
  // Four near switches, then one per far material.
  EXPECT_EQ(MaterialSwitches(batches), 4 + 3);
  std::vector<const Material*> farOrder;
  for (size_t i = 4; i < batches.size(); ++i) {
    const DrawBatch& b = batches[i];
    EXPECT_GE(b.item->distance, near);
    if (farOrder.empty() || farOrder.back() != b.item->material) {
      farOrder.push_back(b.item->material);
    } else {
      EXPECT_LE(batches[i - 1].item->distance, b.item->distance) << "batch " << i;
    }
  }
  // The nearest far patch is the last one added (material 2), then 1, then 0.
  EXPECT_EQ(farOrder,
            (std::vector<const Material*>{materials[2].get(), materials[1].get(), materials[0].get()}));
}

// Items that differ in the lights that reach them or in receiving shadows need another state, even
// with one material, so they are not folded into one run.
TEST_F(DrawOrderTest, FarRunsSplitByLightsAndShadowReceiving) {
  const float far = kNearFirstDistance + 50;
  for (int i = 0; i < 6; ++i) Add(0, far + static_cast<float>(i));
  items[1].lightMask = 0b11;
  items[3].lightMask = 0b11;
  items[4].receiveShadows = false;
  const std::vector<DrawBatch> batches = Plan(DrawPass::Opaque);
  EXPECT_EQ(MaterialSwitches(batches), 3);
}

// Instances of one mesh and material share a call, near first; in the shadow pass opaque casters
// of one mesh share it whatever their material, cut-out ones keep theirs.
TEST_F(DrawOrderTest, InstancesOfOneMeshShareACall) {
  Add(0, 80);  // makes mesh 0
  const int shared = 0;
  Add(0, 30, shared);
  Add(1, 50, shared);
  Add(1, 10, shared);
  auto cutout = Material::CreateLit({1, 1, 1, 1});
  cutout->SetAlphaCutoff(0.5f);
  materials.push_back(cutout);
  Add(3, 40, shared);
  {
    const std::vector<DrawBatch> batches = Plan(DrawPass::Opaque);
    EXPECT_EQ(batches.size(), 3u);
    const auto two =
        std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.count == 2; });
    ASSERT_NE(two, batches.end());
    EXPECT_FLOAT_EQ(items[order[two->first]].distance, 10);
    EXPECT_FLOAT_EQ(items[order[two->first + 1]].distance, 50);
  }
  const std::vector<DrawBatch> shadow = Plan(DrawPass::Shadow);
  EXPECT_EQ(shadow.size(), 2u);  // the opaque four of one mesh, the cut-out one apart
}

}  // namespace
