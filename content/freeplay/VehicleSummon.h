#pragma once
// The in-play vehicle and outfit panels' choices made real: a vehicle entry brings that vehicle,
// parked at the kerb or in the bay nearest the player and ready at its door, in place of the one
// brought before; an outfit entry puts that item on the player at once.

#include <vector>

#include "content/freeplay/FreePlayParking.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {
class Game_Manager;
}

namespace content {

class VehicleSummon : public engine::Behaviour {
 public:
  std::vector<ParkingSpot> spots;
  engine::Ref<engine::GameObject> player;
  // The last vehicle brought; the next one replaces it unless the player sits in it by then.
  engine::Ref<engine::GameObject> summoned;

  // Parks row `row` of the in-play vehicle table near the player. Null (and a log line) for a row
  // that is not in the table or when no place near the player is free.
  engine::GameObject* Summon(int row);
};

// Plugs the choices of the unlock panels under `hud` in: vehicles parked at `layout`'s kerbs and
// bays, outfit items put on `gm`'s player.
void PlugUnlockChoices(game::Game_Manager& gm, engine::GameObject* hud, const city::CityLayout& layout);

}  // namespace content
