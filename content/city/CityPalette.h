#pragma once
// Every material the city is drawn with, in one look. The summer and snow palettes hold the same
// entries (the snow ones named "<name>Snow"), so switching the environment swaps them one for one.
// Night wears the summer materials with their windows and lamps lit (SetNight), so a built city
// turns from day to night and back without touching a renderer.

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
  // Upper storeys of each facade family, one material per pattern of lit windows.
  std::array<std::array<MaterialPtr, kWindowLightSets>, kFacadeCount> facades;
  std::array<MaterialPtr, kFacadeCount> shopfronts, stucco;
  MaterialPtr awning, climbWall, trunk, leaves, needles, lampPole, lampHead, wood;
  MaterialPtr helipad, grass;
  // Signal lamps: lit (they glow) and dark.
  MaterialPtr signalRed, signalAmber, signalGreen, signalOff;
  std::array<MaterialPtr, kCarPaintCount> carPaints;
  MaterialPtr carGlass, tyre;

  std::vector<MaterialPtr> all() const;
  // Lights the windows, shop fronts and lamp heads for the night, or puts them out for the day.
  void SetNight(bool night) const;
  bool night() const;

 private:
  std::array<std::array<std::shared_ptr<engine::Texture2D>, kWindowLightSets>, kFacadeCount> windowLights_;
  std::array<std::shared_ptr<engine::Texture2D>, kFacadeCount> shopLights_;
  friend CityPalette MakePalette(CityStyle style);
};

CityPalette MakePalette(CityStyle style);

}  // namespace content::city
