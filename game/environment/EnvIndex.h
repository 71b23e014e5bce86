#pragma once
// The environment the player picked, as the scene's dressing reads it on its first frame.

#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

namespace game {

// 0: environment 1, 1: snow; the mode panel's simpler unlock list can push it higher.
inline int StoredEnvIndex() { return engine::Prefs::GetInt(keys::SelectedEnvIndex, 0); }

}  // namespace game
