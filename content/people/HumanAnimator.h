#pragma once
// The state machine every person runs: on foot by "Forward" (ground speed, m/s) and "OnGround"
// (both written by the character motor), in and out of cars and bikes, on the phone, aiming and
// firing, melee, hanging from a rope, flying a jetpack or a parachute, hit, knocked down and back up.
// Each state has the clip of the same name (HumanClips), with the clip's length.

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content::people {

std::shared_ptr<const engine::AnimatorController> HumanAnimator();

}  // namespace content::people
