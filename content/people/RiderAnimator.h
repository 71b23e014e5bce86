#pragma once
// A rider on a motorbike: the states the rider's animation controller fades between by the bike's
// speed and lean ("Idle" at a stop, "acc" crouched while speeding up, "InSpeed" tucked, "InSpeedCont"
// the tuck held at cruising speed, "RightTurn" and "LeftTurn" hanging off into a turn), each with
// its clip on the shared humanoid rig. The turn clips are not looped: they run from upright to the
// full hang-off, and the lean of the bike picks the point in them. The base layer runs the IK pass,
// so hands and feet can be held on the grips and pegs.

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {
class Skeleton;
}

namespace content::people {

std::shared_ptr<const engine::AnimatorController> RiderAnimator();
// Maps the rider's clips onto the skeleton's states (the rider's "Idle" replaces the standing one).
void AssignRiderClips(engine::Skeleton& skeleton);

// Where the rig's pelvis sits above the point it rides on in every rider clip.
inline constexpr float kRiderHipsAboveSeat = 0.09f;

}  // namespace content::people
