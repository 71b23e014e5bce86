/*
 * Fills the shared tables once and registers them under the names AddLongLivedObjects looks up, so
 * it has to run before that.
 */
#include "content/shared/DataAssets.h"

#include <memory>

#include "content/shared/LongLivedObjects.h"
#include "content/shared/UnlockTables.h"
#include "engine/core/Resources.h"
#include "game/promo/AppNotification.h"

namespace content {

void RegisterDataAssets() {
  auto sounds = std::make_shared<SoundTable>();
  sounds->sounds = LoadSoundList();
  engine::Resources::RegisterAsset(kSoundsAsset, sounds);

  auto schedule = std::make_shared<ReminderSchedule>();
  // Loading the texts also writes schedule->minutes, ready for the next line.
  engine::Resources::RegisterAsset(kRemindersAsset, LoadReminderTexts(&schedule->minutes));
  engine::Resources::RegisterAsset(kReminderScheduleAsset, schedule);

  RegisterUnlockTables();
}

}  // namespace content
