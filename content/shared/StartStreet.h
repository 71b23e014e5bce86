#pragma once
// Dresses the street where free play starts: vehicles at the kerb, the helicopter on its pad and
// people on the sidewalks, so the first thing a player sees is a lived-in city block.

#include <vector>

#include <glm/glm.hpp>

#include "content/shared/PhotoSpots.h"

namespace content {
namespace city {
struct CityLayout;
}

void DressStartStreet(const city::CityLayout& layout);

// Points on both sidewalks of the start street, clear of the people standing there.
std::vector<glm::vec3> StartStreetSpawnPoints(const city::CityLayout& layout);

// The photo mode's viewpoints of that street: the taxi and police car close up, the people on the
// east sidewalk, the city from above as a helicopter sees it.
std::vector<PhotoSpot> StartStreetPhotoSpots(const city::CityLayout& layout);

}  // namespace content
