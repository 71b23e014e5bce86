/*
 * Awake claims a slot kept per type, and variablesinstance reads it back.
 */
#include "game/behaviours/Variables.h"

#include "engine/core/Singleton.h"

namespace game {

Variables* Variables::variablesinstance() { return engine::InstanceSlot<Variables>::Get(); }

void Variables::Awake() { engine::InstanceSlot<Variables>::ClaimLast(this); }

}  // namespace game
