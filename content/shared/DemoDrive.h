#pragma once
// The free-play scene for now: the generated city, a car the player drives with the keys or a pad,
// and a follow camera.

namespace content {

void BuildDemoDrive();

}  // namespace content
