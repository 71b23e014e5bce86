#pragma once
// The objects that live for the whole run (audio manager, ...). The start-up scene's builder calls
// this; each object keeps itself across scene loads and a second copy removes itself.

#include <vector>

#include "game/state/Sound.h"

namespace engine {
class GameObject;
}

namespace content {

// The audio manager's list from assets/game/sounds.json, clips synthesised from their recipes.
std::vector<game::Sound> LoadSoundList();

// Adds the long-lived objects to the scene being built; returns their root objects.
std::vector<engine::GameObject*> AddLongLivedObjects();

}  // namespace content
