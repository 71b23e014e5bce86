#pragma once
// Everything this folder adds to the free-play city, in one call from its scene builder.

namespace content {

// Damage on every drivable car.
void AddFreePlayProps();

}  // namespace content
