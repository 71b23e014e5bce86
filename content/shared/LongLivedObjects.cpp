/*
 * Turns the sound and reminder JSON files into game objects' data and builds the objects that
 * carry it. The Load functions read a file and pass its text to the matching Parse function, which
 * logs bad entries and keeps the good ones. AddLongLivedObjects takes the finished tables from the
 * registered resources, not from the files, so RegisterDataAssets comes first. AddSceneMusic uses
 * the audio manager's list and reads the file itself only when there is no manager.
 */
#include "content/shared/LongLivedObjects.h"

#include "game/state/MusicHandler.h"

#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "content/shared/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/promo/AppNotification.h"
#include "game/promo/LabAnalytics.h"
#include "game/promo/NotificationController.h"
#include "game/state/AudioManager.h"

namespace content {
namespace {

constexpr std::string_view kSounds = "game/sounds.json";
constexpr std::string_view kNotifications = "game/notifications.json";

struct SoundEntry {
  std::string name;
  std::string recipe;
  float volume = 1;
  bool loop = false;
};
// A key absent from the JSON takes the default written in the struct, so an entry with only a name
// and a recipe plays at volume 1 without looping.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundEntry, name, recipe, volume, loop)

struct ReminderFile {
  int NotificationTime = 1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReminderFile, NotificationTime)

}  // namespace

std::vector<game::Sound> ParseSoundList(std::string_view text) {
  std::vector<game::Sound> out;
  std::string error;
  const auto doc = engine::ParseJson(text, error);
  // Points into doc, which therefore has to stay alive for the whole loop.
  const nlohmann::json* list =
      doc && doc->is_object() && doc->contains("sounds") ? &(*doc)["sounds"] : nullptr;
  if (!list || !list->is_array()) {
    engine::Log::Error("game/sounds.json has no \"sounds\" list");
    return out;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    if (!item.is_object()) {
      engine::Log::Error("game/sounds.json: entry {} is {}, not a sound, and is skipped", i,
                         engine::JsonKind(item));
      continue;
    }
    // Names the entry by its index in the file, so log lines still match the file after earlier
    // entries were skipped.
    const std::string what = fmt::format("{} entry {}", kSounds, i);
    SoundEntry entry = engine::ReadFields<SoundEntry>(item, what);
    if (entry.name.empty()) {
      engine::Log::Error("game/sounds.json: an entry without a name is skipped");
      continue;
    }
    // The fallback handed over is the struct's own default, 1, so changing it there changes it
    // here too.
    engine::KeepInRange(entry.volume, 0.0f, 1.0f, SoundEntry{}.volume, what, "volume");
    game::Sound s;
    s.name = entry.name;
    s.volume = entry.volume;
    s.loop = entry.loop;
    s.clip = engine::AudioSynth::FromRecipe(entry.recipe, s.name);
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<game::Sound> LoadSoundList() {
  const auto text = engine::Assets::ReadText(kSounds);
  // A file that can't be read gives an empty list, not a failure.
  if (!text) return {};
  return ParseSoundList(*text);
}

std::shared_ptr<game::AppNotifications> ParseReminderTexts(std::string_view text, int* minutes) {
  auto texts = std::make_shared<game::AppNotifications>();
  std::string error;
  const auto doc = engine::ParseJson(text, error);
  // Returns before minutes is written, so the caller's value stands: 1 when called from
  // RegisterDataAssets.
  if (!doc || !doc->is_object()) {
    engine::Log::Error("game/notifications.json is not a JSON object");
    return texts;
  }
  if (auto list = doc->find("Notifications"); list != doc->end()) {
    if (!list->is_array()) {
      engine::Log::Error("game/notifications.json: \"Notifications\" is {}, not a list of texts",
                         engine::JsonKind(*list));
    } else {
      for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& t = (*list)[i];
        // Texts keep their file order; a list of "a", 5, "b" ends up as "a", "b" with one error
        // line.
        if (t.is_string()) {
          texts->Notifications.push_back(t.get<std::string>());
        } else {
          engine::Log::Error("game/notifications.json: entry {} is {}, not a text, and is skipped", i,
                             engine::JsonKind(t));
        }
      }
    }
  }
  // Read whether or not the texts were usable, so a broken list doesn't lose the delay.
  ReminderFile file = engine::ReadFields<ReminderFile>(*doc, kNotifications);
  // A reminder is at least a minute away and at most a year.
  engine::KeepInRange(file.NotificationTime, 1, 525600, ReminderFile{}.NotificationTime, kNotifications,
                      "NotificationTime");
  // A null pointer is allowed for callers that want only the texts.
  if (minutes) *minutes = file.NotificationTime;
  return texts;
}

std::shared_ptr<game::AppNotifications> LoadReminderTexts(int* minutes) {
  const auto text = engine::Assets::ReadText(kNotifications);
  // The result is an empty object and not null, so callers needn't test for it; minutes stays
  // untouched.
  if (!text) return std::make_shared<game::AppNotifications>();
  return ParseReminderTexts(*text, minutes);
}

std::vector<engine::GameObject*> AddLongLivedObjects() {
  std::vector<engine::GameObject*> roots;
  engine::GameObject* audio = engine::GameObject::Create("AudioManager");
  auto* manager = audio->AddComponent<game::AudioManager>();
  // With no registered table the manager is still created, and its list stays as it was
  // constructed.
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
    // Added only when created here, so on a rebuild the returned list holds the audio object
    // alone.
    roots.push_back(services);
  }
  return roots;
}

engine::GameObject* AddSceneMusic(std::initializer_list<const char*> songs) {
  engine::GameObject* go = engine::GameObject::Create("MusicHandler");
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetVolume(0.35f);
  auto* music = go->AddComponent<game::MusicHandler>();
  music->aSource = source;
  game::AudioManager* audio = game::AudioManager::Instance();
  // Loaded only without a manager, since reading the file also builds each clip again.
  const std::vector<game::Sound> table = audio ? std::vector<game::Sound>{} : LoadSoundList();
  // Refers to the manager's own list or to the local table, without copying either.
  const std::vector<game::Sound>& sounds = audio ? audio->sounds : table;
  // Walking the requested names on the outside makes the songs follow the caller's order, not the
  // table's. A name that isn't in the table adds nothing, and one listed twice there adds both
  // clips.
  for (const char* name : songs) {
    for (const game::Sound& s : sounds) {
      if (s.name == name) music->songs.push_back(s.clip);
    }
  }
  return go;
}

}  // namespace content
