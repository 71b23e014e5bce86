#pragma once
// Lays out a city from a seed: a grid of blocks between streets (a ring road around them), lots
// on the blocks, buildings, interiors, parks, a plaza with a helicopter pad and street furniture.
// The same parameters always give the same layout.

#include <array>

#include "content/city/CityLayout.h"
#include "kit/traffic/RoadGraph.h"

namespace content::city {

// The footprints buildings come in, so each storey shape is one shared mesh (width along the
// building's own x, depth along its z).
inline constexpr std::array<glm::vec2, 6> kFootprintClasses = {glm::vec2{12, 12}, glm::vec2{16, 12},
                                                               glm::vec2{16, 16}, glm::vec2{28, 14},
                                                               glm::vec2{34, 16}, glm::vec2{24, 24}};

CityLayout GenerateCity(const CityParams& params);

// Traffic's view of the streets: one node per junction, one edge per segment.
kit::RoadGraph BuildRoadGraph(const CityLayout& layout);

}  // namespace content::city
