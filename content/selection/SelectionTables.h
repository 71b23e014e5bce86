#pragma once
// The two tables a designer tunes for the selection panels, read once from assets/game and
// registered as resources: the 52 outfit items (panel order) and the car catalogue. The car
// catalogue is the one list of cars: the vehicle panel, the level cars, the finish-stage models and
// the complete screen's pictures all take it in this order and count.

#include <string>
#include <string_view>
#include <vector>

#include "content/vehicles/CarShapes.h"
#include "game/selection/Custmization.h"

namespace content::selection {

struct OutfitItemRow {
  std::string name;
  game::OutfitCategory category = game::OutfitCategory::Shirts;
  int categoryIndex = 0;  // position of the item's object in its category's list on the model
  int price = 0;          // cash
  int videos = 0;         // rewarded videos that unlock it
};
struct OutfitTable {
  std::vector<OutfitItemRow> items;  // index = item index of the outfit panel
};

struct CarRow {
  std::string name;
  double priceGold = 0;
  int videos = 0;
  float acceleration = 0, handling = 0, topSpeed = 0;  // 0 to 1
  vehicles::CarShape model = vehicles::CarShape::Sedan;
  uint32_t paintSeed = 0;
  std::string picture;  // resource name of the car's picture
};
struct CarTable {
  std::vector<CarRow> cars;
};

inline constexpr std::string_view kOutfitTableAsset = "OutfitItems";
inline constexpr std::string_view kCarTableAsset = "CarCatalogue";

// How many objects the character model carries for a category; rows beyond it are refused.
int OutfitSlotCount(game::OutfitCategory category);
const char* CategoryName(game::OutfitCategory category);

// A bad row (not an object, unknown category or model, index out of range, negative price or
// count, stat outside 0..1) is skipped with a log line naming the row and the field.
OutfitTable ParseOutfitTable(std::string_view text);
CarTable ParseCarTable(std::string_view text);

void RegisterSelectionTables();
// The registered tables (read from assets on first use when nothing registered them).
const OutfitTable& Outfits();
const CarTable& Cars();

}  // namespace content::selection
