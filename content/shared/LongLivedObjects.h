#pragma once
// The objects that live for the whole run (audio manager, analytics, reminders). The start-up scene's builder
// calls this; each object keeps itself across scene loads and a second copy removes itself.

#include <memory>
#include <vector>

#include "game/promo/AppNotification.h"
#include "game/state/Sound.h"

namespace engine {
class GameObject;
}

namespace content {

// The audio manager's list from assets/game/sounds.json, clips synthesised from their recipes.
std::vector<game::Sound> LoadSoundList();

// The reminder texts from assets/game/notifications.json, and the delay in minutes it sets.
std::shared_ptr<game::AppNotifications> LoadReminderTexts(int* minutes);

// Adds the long-lived objects to the scene being built; returns their root objects.
std::vector<engine::GameObject*> AddLongLivedObjects();

}  // namespace content
