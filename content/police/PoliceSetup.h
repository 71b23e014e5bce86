#pragma once
// Free play's police: the wanted level, the police budget and the spawner that reads it, placed
// in the city once the player and the street traffic exist.

namespace engine {
class GameObject;
}

namespace content::police {

struct PoliceSettings {
  float minSpawnDistance = 45;
  // Inside the despawners' clear distance, or a unit made out of view would go at once.
  float maxSpawnDistance = 90;
  // The overlay with the live police counts and the frame rate, for the developer.
  bool showStatus = false;
};

// On a new object "PoliceController". The player's car trigger and the stars are wired as they
// come: every drivable car in the scene, and every car street traffic makes, gets its front
// trigger.
engine::GameObject* PlacePolice(engine::GameObject* player, const PoliceSettings& settings = {});

}  // namespace content::police
