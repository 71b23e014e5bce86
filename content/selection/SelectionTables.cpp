/*
 * Turns the two JSON files into checked tables and hands them out by reference. Each row is first
 * read into an entry struct whose defaults mark missing fields, then tested, and only then added
 * to the table. RegisterSelectionTables loads both tables up front; Outfits and Cars return the
 * registered table, or load one themselves if there is none.
 */
#include "content/selection/SelectionTables.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/people/OutfitItems.h"
#include "content/shared/TableRows.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace content::selection {

namespace {

constexpr std::string_view kOutfitFile = "game/outfits.json";
constexpr std::string_view kCarFile = "game/cars.json";

// CategoryByName searches this list, so a category left out of it would be refused in the file.
// The order has no effect on the result.
constexpr std::array<game::OutfitCategory, game::kOutfitCategoryCount> kCategories = {
    game::OutfitCategory::Shirts,  game::OutfitCategory::Pents, game::OutfitCategory::Caps,
    game::OutfitCategory::Glasses, game::OutfitCategory::Shoes, game::OutfitCategory::Gloves,
    game::OutfitCategory::Bags,    game::OutfitCategory::Hairs};

// The defaults are deliberately invalid: a field missing from the JSON keeps -1 or an empty
// string, and ParseOutfitTable then refuses the row instead of reading it as free or as index 0.
struct OutfitEntry {
  std::string name;
  std::string category;
  int categoryIndex = -1;
  int price = -1;
  int videos = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OutfitEntry, name, category, categoryIndex, price, videos)

struct CarEntry {
  std::string name;
  double priceGold = -1;
  int videos = -1;
  float acceleration = -1, handling = -1, topSpeed = -1;
  std::string model;
  // Unlike the fields above, the paint seed and picture are optional: ParseCarTable does not check
  // them, so a missing one stays 0 or empty.
  uint32_t paintSeed = 0;
  std::string picture;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarEntry, name, priceGold, videos, acceleration, handling,
                                                topSpeed, model, paintSeed, picture)

std::optional<game::OutfitCategory> CategoryByName(std::string_view name) {
  // Compares against CategoryName, so the spelling lives in one place. The match is exact,
  // including case.
  for (game::OutfitCategory c : kCategories)
    if (name == CategoryName(c)) return c;
  return std::nullopt;
}

std::optional<vehicles::CarShape> ShapeByName(std::string_view name) {
  for (const vehicles::CarProportions& p : vehicles::AllCarShapes())
    if (name == p.name) return p.shape;
  return std::nullopt;
}

// Looks for a registered asset on every call, so a table registered later takes over from the
// fallback. The fallback is a static per table type, loaded at most once and kept from then on. A
// registered table is returned by reference, which relies on the registry continuing to hold it.
template <typename T>
const T& Registered(std::string_view asset, T (*load)()) {
  static std::shared_ptr<T> fallback;
  if (engine::Resources::Has(asset)) {
    if (auto table = engine::Resources::LoadAsset<T>(asset)) return *table;
  }
  if (!fallback) fallback = std::make_shared<T>(load());
  return *fallback;
}

// An unreadable file gives an empty table, so callers must cope with having no items.
OutfitTable LoadOutfits() {
  const auto text = engine::Assets::ReadText(kOutfitFile);
  return text ? ParseOutfitTable(*text) : OutfitTable{};
}

CarTable LoadCars() {
  const auto text = engine::Assets::ReadText(kCarFile);
  return text ? ParseCarTable(*text) : CarTable{};
}

}  // namespace

const char* CategoryName(game::OutfitCategory category) {
  switch (category) {
    case game::OutfitCategory::Shirts: return "Shirts";
    case game::OutfitCategory::Pents: return "Pents";
    case game::OutfitCategory::Caps: return "Caps";
    case game::OutfitCategory::Glasses: return "Glasses";
    case game::OutfitCategory::Shoes: return "Shoes";
    case game::OutfitCategory::Gloves: return "Gloves";
    case game::OutfitCategory::Bags: return "Bags";
    case game::OutfitCategory::Hairs: return "Hairs";
  }
  // Reached only by a value outside the enum.
  return "Shirts";
}

int OutfitSlotCount(game::OutfitCategory category) { return people::OutfitItemCount(category); }

OutfitTable ParseOutfitTable(std::string_view text) {
  OutfitTable table;
  // The item index is the position among accepted rows, not in the file: if row 3 is skipped, row
  // 4 becomes item 3 and all later ones move up too.
  ForEachRow<OutfitEntry>(text, kOutfitFile, "items", [&](const OutfitEntry& e, const std::string& what) {
    const auto category = CategoryByName(e.category);
    if (e.name.empty()) return SkipRow(what, "has no name");
    if (!category) return SkipRow(what, "has no known category");
    // The category has to be checked first, since both this test and the slot count dereference
    // it.
    if (e.categoryIndex < 0 || e.categoryIndex >= OutfitSlotCount(*category))
      return SkipRow(what, "has a category index the model has no object for");
    if (e.price < 0 || e.videos < 0) return SkipRow(what, "has a negative price or video count");
    table.items.push_back({e.name, *category, e.categoryIndex, e.price, e.videos});
  });
  return table;
}

CarTable ParseCarTable(std::string_view text) {
  CarTable table;
  ForEachRow<CarEntry>(text, kCarFile, "cars", [&](const CarEntry& e, const std::string& what) {
    const auto shape = ShapeByName(e.model);
    // Written as a positive range test so that NaN fails as well as the -1 of a missing stat; the
    // negated price test below works the same way.
    auto stat = [](float v) { return v >= 0.0f && v <= 1.0f; };
    if (e.name.empty()) return SkipRow(what, "has no name");
    if (!shape) return SkipRow(what, "has no known model");
    if (!(e.priceGold >= 0) || e.videos < 0) return SkipRow(what, "has a negative price or video count");
    if (!stat(e.acceleration) || !stat(e.handling) || !stat(e.topSpeed))
      return SkipRow(what, "has a stat outside 0 to 1");
    // Shape is dereferenced only here, after the unknown-model check has returned.
    table.cars.push_back({e.name, e.priceGold, e.videos, e.acceleration, e.handling, e.topSpeed, *shape,
                          e.paintSeed, e.picture});
  });
  return table;
}

void RegisterSelectionTables() {
  engine::Resources::RegisterAsset(kOutfitTableAsset, std::make_shared<OutfitTable>(LoadOutfits()));
  engine::Resources::RegisterAsset(kCarTableAsset, std::make_shared<CarTable>(LoadCars()));
}

const OutfitTable& Outfits() { return Registered<OutfitTable>(kOutfitTableAsset, &LoadOutfits); }
const CarTable& Cars() { return Registered<CarTable>(kCarTableAsset, &LoadCars); }

}  // namespace content::selection
