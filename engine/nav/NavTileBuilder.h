#pragma once
// Internal to engine/nav: turns geometry into Detour tile data, tile by tile, on worker threads.

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

namespace engine::detail {

struct TileGrid {
  glm::vec3 origin{0.0f};  // min corner of tile (0, 0)
  float tileWorldSize = 0;
  int tilesX = 0;
  int tilesZ = 0;
  float minY = 0;
  float maxY = 0;
};

struct DetourFree {
  void operator()(unsigned char* p) const;
};

struct BuiltTile {
  int x = 0;
  int z = 0;
  std::unique_ptr<unsigned char, DetourFree> data;
  int size = 0;
};

struct TileRange {
  int minX, minZ, maxX, maxZ;  // inclusive
};

// Tiles with nothing walkable are left out. Problems are appended to `errors` (one line each).
std::vector<BuiltTile> BuildTileData(const NavGeometry& geometry, const NavBuildSettings& settings,
                                     const TileGrid& grid, const TileRange& range,
                                     std::vector<std::string>& errors);

}  // namespace engine::detail
