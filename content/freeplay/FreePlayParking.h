#pragma once
// The cars and bikes of free play that stand waiting for the player: the ones at the start
// street's kerb, more of other kinds in the empty bays of the nearest car parks, and a bike on
// each side of the start street. Each carries its traffic record and body, so it stands parked
// (kinematic, cheap) until the player takes it, and parks again when they leave it.

#include <vector>

namespace engine {
class GameObject;
}

namespace content {
namespace city {
struct CityLayout;
}

// Adds the bay cars and the second bike, then readies every car and bike not driven by traffic.
// Returns the vehicles standing ready, start car first.
std::vector<engine::GameObject*> AddFreePlayParking(const city::CityLayout& layout,
                                                    engine::GameObject& startCar);

}  // namespace content
