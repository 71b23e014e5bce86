#pragma once
// The objects that live for the whole run (audio manager, analytics, reminders). The start-up scene's builder
// calls this; each object keeps itself across scene loads and a second copy removes itself.

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "game/promo/AppNotification.h"
#include "game/state/Sound.h"

namespace engine {
class GameObject;
}

namespace content {

// The audio manager's list from assets/game/sounds.json, clips synthesised from their recipes.
// An entry that is not a sound, or has no name, is skipped with an error line; a field of the
// wrong type keeps its default; the rest of the list loads.
std::vector<game::Sound> LoadSoundList();
std::vector<game::Sound> ParseSoundList(std::string_view json);

// The reminder texts from assets/game/notifications.json, and the delay in minutes it sets
// (left as it is when the file is unreadable). A text that is not a string is skipped, logged.
std::shared_ptr<game::AppNotifications> LoadReminderTexts(int* minutes);
std::shared_ptr<game::AppNotifications> ParseReminderTexts(std::string_view json, int* minutes);

// A scene's "MusicHandler" playing the named songs of the sound table. A scene started on its own
// (tests, scripts) has no sound manager yet, so the table is read from the assets then.
engine::GameObject* AddSceneMusic(std::initializer_list<const char*> songs);

// Adds the long-lived objects to the scene being built; returns their root objects.
std::vector<engine::GameObject*> AddLongLivedObjects();

}  // namespace content
