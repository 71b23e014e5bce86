/*
 * Turns the two designer tables into checked weapon and vehicle rows for the rest of the game.
 * Each JSON row is read into an entry struct, then tested, and only a row that passes its tests is
 * copied into the table. RegisterUnlockTables loads both tables as resources; the accessors return
 * the registered table, or a copy parsed once from the same file when there is none. A file that
 * cannot be read gives an empty table.
 */
#include "content/shared/UnlockTables.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/shared/TableRows.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace content {

namespace {

constexpr std::string_view kWeaponFile = "game/weapons.json";
constexpr std::string_view kVehicleFile = "game/freeplay_vehicles.json";
constexpr std::string_view kBikeModel = "Bike";

// The types a row's kind may name, matched exactly, so "rifle" finds nothing. A new weapon type
// needs an entry here and a case in WeaponTypeName, or its rows are skipped.
constexpr std::array<WeaponType, 5> kTypes = {WeaponType::Pistol, WeaponType::Rifle, WeaponType::Sniper,
                                              WeaponType::RPG, WeaponType::Melee};

// The negative defaults mark a number the row left out. The parser's checks refuse them, so a
// missing price is an error and a price of 0 has to be written out.
struct WeaponEntry {
  std::string name;
  std::string group;
  std::string kind;
  float damage = -1, range = -1, fireInterval = -1;
  int clipSize = -1, reserve = -1, price = -1, videos = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WeaponEntry, name, group, kind, damage, range, fireInterval,
                                                clipSize, reserve, price, videos)

struct VehicleEntry {
  std::string name;
  std::string model;
  uint32_t paintSeed = 0;
  int price = -1, videos = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VehicleEntry, name, model, paintSeed, price, videos)

std::optional<WeaponType> TypeByName(std::string_view name) {
  for (WeaponType t : kTypes)
    if (name == WeaponTypeName(t)) return t;
  return std::nullopt;
}

template <typename T>
const T& Registered(std::string_view asset, std::string_view file, T (*parse)(std::string_view)) {
  if (engine::Resources::Has(asset)) {
    if (auto table = engine::Resources::LoadAsset<T>(asset)) return *table;
  }
  // A static in a function template is separate for each T, so the two tables do not share it.
  // Once filled it is kept, and later changes to the file are not seen.
  static std::shared_ptr<T> fallback;
  if (!fallback) {
    const auto text = engine::Assets::ReadText(file);
    fallback = std::make_shared<T>(text ? parse(*text) : T{});
  }
  return *fallback;
}

}  // namespace

const char* WeaponTypeName(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return "Pistol";
    case WeaponType::Rifle: return "Rifle";
    case WeaponType::Sniper: return "Sniper";
    case WeaponType::RPG: return "RPG";
    case WeaponType::Melee: return "Melee";
  }
  return "Pistol";
}

kit::Weapon ToKitWeapon(const WeaponRow& row) {
  kit::Weapon w;
  w.name = row.name;
  w.kind = row.type == WeaponType::Melee ? kit::WeaponKind::Melee : kit::WeaponKind::Gun;
  w.damage = row.damage;
  w.range = row.range;
  w.fireInterval = row.fireInterval;
  w.clipSize = row.clipSize;
  w.startReserve = row.reserve;
  // Pistols are held in one hand; everything longer goes to the shoulder.
  w.aimStance = row.type == WeaponType::Pistol ? 1 : 2;
  return w;
}

WeaponTable ParseWeaponTable(std::string_view text) {
  WeaponTable table;
  ForEachRow<WeaponEntry>(text, kWeaponFile, "weapons", [&](const WeaponEntry& e, const std::string& what) {
    const auto type = TypeByName(e.kind);
    if (e.name.empty()) return SkipRow(what, "has no name");
    if (!type) return SkipRow(what, "has no kind the gunplay fires");
    // Written as "not greater than zero" so that a NaN, which fails every ordered comparison, is
    // refused too.
    if (!(e.damage > 0) || !(e.range > 0) || !(e.fireInterval > 0))
      return SkipRow(what, "has a damage, range or interval that is not positive");
    const bool blade = *type == WeaponType::Melee;
    // A blade must give a clip of exactly 0 and a gun at least 1. A Melee row that leaves clipSize
    // out still holds -1 and is refused.
    if (blade ? e.clipSize != 0 : e.clipSize <= 0)
      return SkipRow(what, "has a clip that does not suit its kind");
    if (e.reserve < 0 || e.price < 0 || e.videos < 0) return SkipRow(what, "has a negative count or price");
    table.weapons.push_back({e.name, e.group, *type, e.damage, e.range, e.fireInterval, e.clipSize, e.reserve,
                             e.price, e.videos});
  });
  return table;
}

InPlayVehicleTable ParseInPlayVehicleTable(std::string_view text) {
  InPlayVehicleTable table;
  ForEachRow<VehicleEntry>(text, kVehicleFile, "vehicles",
                           [&](const VehicleEntry& e, const std::string& what) {
                             if (e.name.empty()) return SkipRow(what, "has no name");
                             std::optional<vehicles::CarShape> car;
                             for (const vehicles::CarProportions& p : vehicles::AllCarShapes())
                               if (e.model == p.name) car = p.shape;
                             // A row with the bike model passes with car left empty, which is how
                             // the table marks a bike.
                             if (!car && e.model != kBikeModel) return SkipRow(what, "has no known model");
                             if (e.price < 0 || e.videos < 0)
                               return SkipRow(what, "has a negative price or video count");
                             table.vehicles.push_back({e.name, car, e.paintSeed, e.price, e.videos});
                           });
  return table;
}

void RegisterUnlockTables() {
  auto load = [](std::string_view file, auto parse) {
    const auto text = engine::Assets::ReadText(file);
    using T = decltype(parse(std::string_view{}));
    // An unreadable file still yields a table, only an empty one, so there is always something to
    // register under the asset's name.
    return std::make_shared<T>(text ? parse(*text) : T{});
  };
  engine::Resources::RegisterAsset(kWeaponTableAsset, load(kWeaponFile, &ParseWeaponTable));
  engine::Resources::RegisterAsset(kInPlayVehicleTableAsset, load(kVehicleFile, &ParseInPlayVehicleTable));
}

const WeaponTable& Weapons() {
  return Registered<WeaponTable>(kWeaponTableAsset, kWeaponFile, &ParseWeaponTable);
}
const InPlayVehicleTable& InPlayVehicles() {
  return Registered<InPlayVehicleTable>(kInPlayVehicleTableAsset, kVehicleFile, &ParseInPlayVehicleTable);
}

}  // namespace content
