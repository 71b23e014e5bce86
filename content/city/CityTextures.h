#pragma once
// Pictures painted by code for the city's surfaces. Each tiles seamlessly; the sizes in metres
// they cover are the tile sizes the meshes divide world positions by.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityStyle.h"
#include "engine/core/Texture2D.h"

namespace content::city {

// How a facade family looks; walls, glass and frames are painted from these.
struct FacadeLook {
  glm::vec3 wall;
  glm::vec3 glass;
  glm::vec3 frame;
  float windowWidth;   // fraction of a bay
  float windowHeight;  // fraction of a storey
  bool bricks;
  const char* name;
};

const FacadeLook& FacadeLookOf(int facade);

inline constexpr float kAsphaltTile = 8.0f;  // metres one asphalt picture covers
inline constexpr float kPavingTile = 2.0f;
inline constexpr float kLawnTile = 6.0f;
inline constexpr int kBaysPerFacadeTile = 4;  // window columns in one facade picture
// Patterns of lit windows per facade family; storeys pick one each, so a street's windows at
// night do not light up in lock step.
inline constexpr int kWindowLightSets = 3;

std::shared_ptr<engine::Texture2D> PaintAsphalt(CityStyle style);
std::shared_ptr<engine::Texture2D> PaintPaving(CityStyle style);
std::shared_ptr<engine::Texture2D> PaintLawn(CityStyle style);
// One storey high, kBaysPerFacadeTile bays wide.
std::shared_ptr<engine::Texture2D> PaintFacade(int facade, CityStyle style);
// The ground floor: shop windows under a sign band.
std::shared_ptr<engine::Texture2D> PaintShopfront(int facade, CityStyle style);
// Night glow over PaintFacade's picture: the windows of pattern `set` that have a light on, black
// elsewhere. About half the windows are lit, a different half per set.
std::shared_ptr<engine::Texture2D> PaintWindowLights(int facade, int set);
// Night glow over PaintShopfront's picture: every shop window lit, doors and signs dark.
std::shared_ptr<engine::Texture2D> PaintShopLights(int facade);

}  // namespace content::city
