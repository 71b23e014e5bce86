#pragma once
// The in-play unlock tables a designer tunes: the weapons of the HUD's weapon panel (eight blocks
// of six; a weapon's index is its row) and the vehicles of its vehicle panel. Read once from
// assets/game and registered as resources beside the other tables.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/vehicles/CarShapes.h"
#include "kit/character/Weapon.h"

namespace content {

// What the fire button shows, and how the gunplay fires it.
enum class WeaponType { Pistol, Rifle, Sniper, RPG, Melee };
// "Pistol", "Rifle", "Sniper", "RPG", "Melee": the names the fire button's picture is chosen by.
const char* WeaponTypeName(WeaponType type);

struct WeaponRow {
  std::string name;
  std::string group;  // the block's title on the panel
  WeaponType type = WeaponType::Pistol;
  float damage = 0, range = 0, fireInterval = 0;
  int clipSize = 0, reserve = 0;
  int price = 0, videos = 0;
};
struct WeaponTable {
  std::vector<WeaponRow> weapons;
};
// The weapon as the character's equip slots carry it.
kit::Weapon ToKitWeapon(const WeaponRow& row);

struct InPlayVehicleRow {
  std::string name;
  std::optional<vehicles::CarShape> car;  // empty: a bike
  uint32_t paintSeed = 0;
  int price = 0, videos = 0;
};
struct InPlayVehicleTable {
  std::vector<InPlayVehicleRow> vehicles;
};

inline constexpr std::string_view kWeaponTableAsset = "WeaponTable";
inline constexpr std::string_view kInPlayVehicleTableAsset = "InPlayVehicles";

// A bad row (not an object, no name, unknown kind or model, a gun without a clip or a blade with
// one, a damage, range or interval that is not positive, a negative count or price) is skipped
// with a log line naming the row; the rows after it keep their places one up.
WeaponTable ParseWeaponTable(std::string_view text);
InPlayVehicleTable ParseInPlayVehicleTable(std::string_view text);

void RegisterUnlockTables();
// The registered tables (read from assets on first use when nothing registered them).
const WeaponTable& Weapons();
const InPlayVehicleTable& InPlayVehicles();

}  // namespace content
