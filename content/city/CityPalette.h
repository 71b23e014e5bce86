#pragma once
// Every material the city is drawn with, in one look. The summer and snow palettes hold the same
// entries (the snow ones named "<name>Snow"), so switching the environment swaps them one for one.

#include <array>
#include <memory>
#include <vector>

#include "content/city/CityStyle.h"
#include "content/city/CityTextures.h"
#include "engine/render/Material.h"

namespace content::city {

using MaterialPtr = std::shared_ptr<engine::Material>;

inline constexpr int kCarPaintCount = 6;

struct CityPalette {
  CityStyle style = CityStyle::Normal;
  MaterialPtr asphalt, paving, kerb, lawn, field, marking, roof, roofTrim, machinery, tank;
  std::array<MaterialPtr, kFacadeCount> facades, shopfronts, stucco;
  MaterialPtr awning, climbWall, trunk, leaves, needles, lampPole, lampHead, wood;
  MaterialPtr helipad, grass;
  // Signal lamps: lit (they glow) and dark.
  MaterialPtr signalRed, signalAmber, signalGreen, signalOff;
  std::array<MaterialPtr, kCarPaintCount> carPaints;
  MaterialPtr carGlass, tyre;

  std::vector<MaterialPtr> all() const;
};

CityPalette MakePalette(CityStyle style);

}  // namespace content::city
