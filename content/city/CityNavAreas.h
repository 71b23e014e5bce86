#pragma once
// Tells the navigation mesh what each part of the city's ground is for: the raised blocks are
// pavement, the streets and junctions road, and a crossing runs over each street at both ends.
// People keep to pavement and crossings; cars to road and crossings.

#include "content/city/CityLayout.h"

namespace engine {
class GameObject;
}

namespace content::city {

// Width of the crossings painted over each end of a street.
inline constexpr float kCrossingWidth = 3.0f;

void AddNavigationAreas(const CityLayout& layout, engine::GameObject* parent);

}  // namespace content::city
