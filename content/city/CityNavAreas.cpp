#include "content/city/CityNavAreas.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshTypes.h"

namespace content::city {
namespace {

// Tall enough to take in the raised blocks and their lots, low enough to leave roofs alone.
constexpr float kVolumeHeight = 3.0f;

void Volume(engine::GameObject* group, const Rect& area, int navArea) {
  auto* v = group->AddComponent<engine::NavMeshModifierVolume>();
  const glm::vec2 c = area.centre(), size = area.size();
  v->center = {c.x, 0, c.y};
  v->size = {size.x, kVolumeHeight, size.y};
  v->area = navArea;
}

}  // namespace

void AddNavigationAreas(const CityLayout& layout, engine::GameObject* parent) {
  engine::GameObject* group = engine::GameObject::Create("NavigationAreas");
  group->transform().SetParent(&parent->transform(), false);
  // Later volumes win: pavement first, then the streets, then the crossings over them.
  for (const Block& b : layout.blocks) Volume(group, b.area, engine::kNavSidewalkArea);
  for (const RoadSegment& s : layout.segments) Volume(group, s.area, engine::kNavRoadArea);
  const glm::vec2 junction(layout.roadWidth);
  for (const Junction& j : layout.junctions)
    Volume(group, Rect::Around(j.centre, junction), engine::kNavRoadArea);
  for (const RoadSegment& s : layout.segments) {
    const Rect& a = s.area;
    if (s.alongX) {
      Volume(group, {a.min, {a.min.x + kCrossingWidth, a.max.y}}, engine::kNavCrossingArea);
      Volume(group, {{a.max.x - kCrossingWidth, a.min.y}, a.max}, engine::kNavCrossingArea);
    } else {
      Volume(group, {a.min, {a.max.x, a.min.y + kCrossingWidth}}, engine::kNavCrossingArea);
      Volume(group, {{a.min.x, a.max.y - kCrossingWidth}, a.max}, engine::kNavCrossingArea);
    }
  }
}

}  // namespace content::city
