#pragma once
// The cars and bikes of free play that stand waiting for the player: the ones at the start
// street's kerb, more of other kinds in the empty bays of the nearest car parks, and a bike on
// each side of the start street. Each carries its traffic record and body, so it stands parked
// (kinematic, cheap) until the player takes it, and parks again when they leave it.

#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace kit {
class Health;
}

namespace content {
namespace city {
struct CityLayout;
}
struct InPlayVehicleRow;

// Adds the bay cars and the second bike, then readies every car and bike not driven by traffic.
// Returns the vehicles standing ready, start car first.
std::vector<engine::GameObject*> AddFreePlayParking(const city::CityLayout& layout,
                                                    engine::GameObject& startCar);

// What every car and bike of free play needs of the player: exit damage to hurt them when they
// leave it moving, and the touch controls to drive it by.
void DressForPlayer(engine::GameObject& vehicle, kit::Health* player);

// A place a vehicle can be left for the player: against a street's kerb facing the way its lane
// drives, or in a car-park bay.
struct ParkingSpot {
  glm::vec3 position{0.0f};  // on the ground
  float yawDegrees = 0;      // the way the vehicle faces
};

// Every kerbside place of the city, a car's length apart and clear of the junctions, and every bay.
std::vector<ParkingSpot> ParkingSpots(const city::CityLayout& layout);

// The spot nearest `near` (and at least a step from it) where a car fits: no vehicle but `ignore`
// within a car's length and nothing solid (a wall, a lamp, a parked shell) where its body stands.
// Empty when no spot within `reach` metres is free.
std::optional<ParkingSpot> FreeSpotNear(std::span<const ParkingSpot> spots, const glm::vec3& near,
                                        const engine::GameObject* ignore, float reach = 80);

// Builds `row`'s vehicle standing on `spot`, readied and dressed as the parked ones are.
engine::GameObject* ParkForPlayer(const InPlayVehicleRow& row, const ParkingSpot& spot, kit::Health* player);

}  // namespace content
