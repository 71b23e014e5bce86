/*
 * Holds the last chosen name for others to read, through a slot that the newest instance claims.
 */
#include "game/unlocks/WeaponsIndex.h"

#include "engine/core/Singleton.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<WeaponsIndex>;
}

WeaponsIndex* WeaponsIndex::instance() { return Slot::Get(); }

void WeaponsIndex::Awake() { Slot::ClaimLast(this); }

void WeaponsIndex::OnDestroy() {
  // A newer instance may hold the slot by now and must keep it.
  if (Slot::Get() == this) Slot::Clear();
}

void WeaponsIndex::Start() { bWeapon = false; }

void WeaponsIndex::Index(std::string_view name) {
  weaponName = std::string(name);
  bWeapon = true;
}

}  // namespace game
