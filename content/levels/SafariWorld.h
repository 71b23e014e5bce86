#pragma once
// Mode 4's open country over the generated grid: grassland with a collider underfoot, dirt tracks
// where the town would have its streets, acacias, rocks, and herds of simple generated animals
// (zebras, elephants, giraffes) grazing in the fields between the tracks.

#include "content/city/CityLayout.h"
#include "content/city/CityStyle.h"

namespace content::levels {

struct LevelWorld;

void BuildSafari(LevelWorld& world, const city::CityLayout& layout, city::CityStyle style);

}  // namespace content::levels
