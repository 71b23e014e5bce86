#pragma once
// Dents, health and smoke for the drivable cars of a scene.

namespace content {

// Puts a damage system on every car of the active scene that has none yet: health that may go
// below zero, the smoke and fire effects in the car's effect slots, and every mesh but the wheels
// listed for dents (a dented tyre would wobble as it turns).
void AddVehicleDamage();

}  // namespace content
