#pragma once
// A small drivable block for the free-play scene until the real city exists: ground, a ring of
// buildings, a car the player drives with the keys or a pad, a follow camera, sun and sky.

namespace content {

void BuildDemoDrive();

}  // namespace content
