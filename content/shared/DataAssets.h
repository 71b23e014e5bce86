#pragma once
// The data tables under assets/game, read once at start-up and registered as resources, so every
// builder (and a scene built again) takes the same table without reading the file again.

#include <string_view>
#include <vector>

#include "game/state/Sound.h"

namespace content {

// The audio manager's list, clips already synthesised.
struct SoundTable {
  std::vector<game::Sound> sounds;
};
// How long after the game loses focus the reminder comes.
struct ReminderSchedule {
  int minutes = 1;
};

inline constexpr std::string_view kSoundsAsset = "Sounds";
// The reminder texts go under the game's own asset name, "AppNotifications".
inline constexpr std::string_view kRemindersAsset = "AppNotifications";
inline constexpr std::string_view kReminderScheduleAsset = "ReminderSchedule";

void RegisterDataAssets();

}  // namespace content
