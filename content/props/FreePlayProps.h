#pragma once
// Everything this folder adds to the free-play city, in one call from its scene builder.

namespace content {

// Damage on every drivable car and the interactive props around the shop nearest the player's car.
void AddFreePlayProps();

}  // namespace content
