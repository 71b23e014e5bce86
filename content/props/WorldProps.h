#pragma once
// The interactive props of the free-play city: crates and barrels that shatter when the player
// runs into them, swing doors in the shop nearest the start and a lift door inside it.

#include <glm/glm.hpp>

namespace content {

// Places them in the active scene's city (nothing without one). `start` is where the player
// begins: the shop nearest to it gets the doors.
void PlaceWorldProps(const glm::vec3& start);

}  // namespace content
