#pragma once
// The player's way into and out of a car or onto and off a bike, one clip per step of the seat's
// sequence: opening the door, climbing in, pulling it shut, and out again, shutting it from
// outside; swinging a leg over the bike and back; the jump from a fast one. Each clip ends on the
// pose the next one starts with, so the seat restarting the next step's clip never shows a jump.
// Their lengths are what a player waits: about two seconds into a car and a little over one and a
// half out, a bike quicker both ways.

#include <vector>

#include "content/people/HumanClips.h"
#include "engine/anim/AnimatorController.h"

namespace content::people {

// `defs` with the seat clips added.
std::vector<HumanClipDef> WithSeatClips(std::vector<HumanClipDef> defs);

// The ways out of the seat states on the base layer: back on foot once the seat lets go, and a
// walk away breaking off the last of shutting the door or getting up.
void AddSeatTransitions(engine::AnimatorLayerDef& base);

}  // namespace content::people
