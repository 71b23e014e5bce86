#pragma once
// Turns a layout into scene objects under one root named "City": streets with their paint,
// raised blocks with kerbs, buildings stacked from shared storey shapes, interiors, parks and
// street furniture, every solid part with a static collider. Also sets sky, sun and ambient.

#include "content/city/CityLayout.h"
#include "content/city/CityPalette.h"
#include "content/city/CityStyle.h"
#include "engine/core/Component.h"
#include "kit/traffic/RoadGraph.h"

namespace engine {
class GameObject;
}

namespace content::city {

// Kept on the city's root so traffic and the modes can find the streets and the layout.
class CityMap : public engine::Component {
 public:
  CityLayout layout;
  kit::RoadGraph roads;
  CityStyle style = CityStyle::Normal;
  // Lamps and windows lit; SetCityNight (CityNight.h) changes it, car lamps follow it.
  bool night = false;
  CityPalette palette;
};

engine::GameObject* BuildCity(const CityLayout& layout, CityStyle style);

// Sky, sun (or moon) with shadows, ambient light and fog for the look; a sun already in the scene
// is reused, so switching looks leaves one.
void ApplyCityEnvironment(CityStyle style);

}  // namespace content::city
