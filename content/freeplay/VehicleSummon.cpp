/*
 * Turns a row number chosen in an unlock panel into a parked vehicle or a worn outfit item.
 * PlugUnlockChoices adds the summoner to the HUD object, fills its spots and player, then sets the
 * two panel callbacks, so the panels' choices component must already be on the HUD. A vehicle
 * choice runs Summon, which keeps the last vehicle in `summoned` between calls.
 */
#include "content/freeplay/VehicleSummon.h"

#include <cstddef>

#include "content/freeplay/UnlockPanels.h"
#include "content/selection/SelectionTables.h"
#include "content/shared/UnlockTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/player/DriveVehicle.h"
#include "game/player/Game_Manager.h"
#include "game/player/PlayerOutfits.h"
#include "kit/character/Health.h"
#include "kit/vehicles/BikeComponents.h"
#include "kit/vehicles/CarComponents.h"

namespace content {

namespace {

using engine::GameObject;

// The vehicle the player is in, climbing in or out of, or null.
const GameObject* Ridden() {
  const game::DriveVehicle* drive = game::DriveVehicle::Instance();
  if (!drive) return nullptr;
  if (drive->gettingOnCar && drive->carComponents) return &drive->carComponents->gameObject();
  if (drive->gettingOnBike && drive->bikeComponents) return &drive->bikeComponents->gameObject();
  return nullptr;
}

}  // namespace

GameObject* VehicleSummon::Summon(int row) {
  const auto& rows = InPlayVehicles().vehicles;
  // The sign test comes before the cast: with 6 rows, 0 to 5 pass, while -1 and 6 are logged and
  // refused.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
    engine::Log::Error("VehicleSummon: vehicle {} is not in the table", row);
    return nullptr;
  }
  if (!player) return nullptr;
  // A vehicle the player has taken is theirs now: it stays, and the new one parks beside it.
  if (summoned && summoned.get() == Ridden()) summoned = {};
  const std::optional<ParkingSpot> spot = FreeSpotNear(spots, player->transform().position(), summoned.get());
  const InPlayVehicleRow& wanted = rows[static_cast<std::size_t>(row)];
  if (!spot) {
    engine::Log::Warning("VehicleSummon: no free place near the player for {}", wanted.name);
    return nullptr;
  }
  // Only reached once a spot is found, so a failed search leaves the earlier vehicle standing.
  if (summoned) engine::Destroy(summoned.get());
  summoned = ParkForPlayer(wanted, *spot, player->GetComponent<kit::Health>());
  return summoned.get();
}

void PlugUnlockChoices(game::Game_Manager& gm, GameObject* hud, const city::CityLayout& layout) {
  auto* choices = hud ? hud->GetComponent<UnlockPanelChoices>() : nullptr;
  if (!choices) return;
  auto* summon = hud->AddComponent<VehicleSummon>();
  summon->spots = ParkingSpots(layout);
  summon->player = gm.Player;
  // Held as a Ref and tested on each call, since the callback may outlive the component.
  choices->onVehicleChosen = [summon = engine::Ref<VehicleSummon>(summon)](int row) {
    if (summon) summon->Summon(row);
  };
  // The player is copied here, so a later change of `gm.Player` does not reach this callback.
  choices->onOutfitChosen = [player = gm.Player](int item) {
    const auto& items = selection::Outfits().items;
    if (!player || item < 0 || static_cast<std::size_t>(item) >= items.size()) return;
    const selection::OutfitItemRow& row = items[static_cast<std::size_t>(item)];
    if (auto* outfits = player->GetComponent<game::PlayerOutfits>())
      outfits->Wear(item, row.category, row.categoryIndex);
  };
}

}  // namespace content
