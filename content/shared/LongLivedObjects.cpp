#include "content/shared/LongLivedObjects.h"

#include <nlohmann/json.hpp>

#include "content/shared/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/promo/AppNotification.h"
#include "game/promo/LabAnalytics.h"
#include "game/promo/NotificationController.h"
#include "game/state/AudioManager.h"

namespace content {

std::vector<game::Sound> LoadSoundList() {
  std::vector<game::Sound> out;
  const auto text = engine::Assets::ReadText("game/sounds.json");
  if (!text) return out;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.contains("sounds") || !json["sounds"].is_array()) {
    engine::Log::Error("game/sounds.json has no \"sounds\" list");
    return out;
  }
  for (const auto& entry : json["sounds"]) {
    game::Sound s;
    s.name = entry.value("name", std::string());
    s.volume = entry.value("volume", 1.0f);
    s.loop = entry.value("loop", false);
    s.clip = engine::AudioSynth::FromRecipe(entry.value("recipe", std::string()), s.name);
    if (s.name.empty()) {
      engine::Log::Error("game/sounds.json: an entry without a name is skipped");
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::shared_ptr<game::AppNotifications> LoadReminderTexts(int* minutes) {
  auto texts = std::make_shared<game::AppNotifications>();
  const auto text = engine::Assets::ReadText("game/notifications.json");
  if (!text) return texts;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Error("game/notifications.json is not a JSON object");
    return texts;
  }
  for (const auto& t : json.value("Notifications", nlohmann::json::array())) {
    if (t.is_string()) texts->Notifications.push_back(t.get<std::string>());
  }
  if (minutes) *minutes = json.value("NotificationTime", 1);
  return texts;
}

std::vector<engine::GameObject*> AddLongLivedObjects() {
  std::vector<engine::GameObject*> roots;
  engine::GameObject* audio = engine::GameObject::Create("AudioManager");
  auto* manager = audio->AddComponent<game::AudioManager>();
  if (auto table = engine::Resources::LoadAsset<SoundTable>(kSoundsAsset)) manager->sounds = table->sounds;
  roots.push_back(audio);

  // One services object per run: a start-up scene built again must not double the reminders.
  if (!engine::GameObject::FindIncludingInactive("Services")) {
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<game::LabAnalytics>();
    auto* reminder = services->AddComponent<game::AppNotification>();
    reminder->messeges = engine::Resources::LoadAsset<game::AppNotifications>(kRemindersAsset);
    if (auto schedule = engine::Resources::LoadAsset<ReminderSchedule>(kReminderScheduleAsset))
      reminder->NotificationTime = schedule->minutes;
    services->AddComponent<game::NotificationController>();
    engine::DontDestroyOnLoad(services);
    roots.push_back(services);
  }
  return roots;
}

}  // namespace content
