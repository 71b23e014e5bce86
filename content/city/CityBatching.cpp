/*
 * Lowers the cost of drawing a built city in three passes over its object tree. The first two set
 * cull distances by object name and low-detail meshes by mesh identity on the single renderers;
 * the last merges those renderers into batches. The settings therefore have to be in place before
 * the merge. All three accept a null city and then do nothing.
 */
#include "content/city/CityBatching.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "content/city/CityParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace content::city {
namespace {

// Metres at the highest quality; lower levels take a share (RenderQuality::cullShare).
constexpr std::array<std::pair<std::string_view, float>, 17> kCullDistances = {{
    {"Grass", 55},
    {"Leg", 70},
    {"Seat", 90},
    {"Back", 90},
    {"Shelf", 60},
    {"Counter", 70},
    {"Floor", 70},
    {"TankLeg", 140},
    {"DoorFrame", 160},
    {"Ledge", 180},
    {"ParkingBay", 150},
    {"Trunk", 260},
    {"Crown", 340},
    {"Arm", 220},
    {"Pole", 260},
    {"AirCon", 260},
    {"Signal", 200},
}};

// The match is exact and the first hit wins: "Trunk" gives 260, while a name not in the table,
// such as "Storey", gives 0, which the caller takes as no limit. Renaming a part in the builder
// silently drops its limit.
float CullDistanceOf(std::string_view name) {
  for (const auto& [part, metres] : kCullDistances)
    if (part == name) return metres;
  return 0;
}

}  // namespace

void SetCullDistances(engine::GameObject* city) {
  if (!city) return;
  // The true argument takes in inactive children as well, so a part switched on later already has
  // its distance.
  for (engine::Renderer* r : city->GetComponentsInChildren<engine::Renderer>(true)) {
    if (const float d = CullDistanceOf(r->gameObject().name()); d > 0) r->SetCullDistance(d);
  }
}

// Meshes are compared by address, so this must be given the very shapes the city was built from;
// an equal mesh made separately would not match. A shape without a far version is left alone.
void SetFarShapes(engine::GameObject* city, const CityShapes& shapes) {
  if (!city) return;
  const std::pair<const engine::Mesh*, const MeshPtr*> kFar[] = {{shapes.cylinder.get(), &shapes.farCylinder},
                                                                 {shapes.sphere.get(), &shapes.farSphere},
                                                                 {shapes.cone.get(), &shapes.farCone}};
  for (engine::MeshRenderer* r : city->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    for (const auto& [near, far] : kFar)
      if (r->mesh().get() == near && *far) r->SetFarMesh(*far, kFarDetailMetres);
  }
}

// Returns the number of batches, 0 for a null city. Unlike the passes above, it does not ask for
// inactive children.
int BatchCityScenery(engine::GameObject* city, float chunkSize) {
  if (!city) return 0;
  std::vector<engine::MeshRenderer*> scenery;
  for (engine::MeshRenderer* r : city->GetComponentsInChildren<engine::MeshRenderer>()) {
    // Signals change their lit lamp as the traffic cycles.
    if (r->gameObject().name() == "Signal") continue;
    scenery.push_back(r);
  }
  return engine::CombineStatic(scenery, &city->transform(), chunkSize).batches;
}

}  // namespace content::city
