#include "content/shared/LongLivedObjects.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

std::vector<engine::GameObject*> AddLongLivedObjects() {
  std::vector<engine::GameObject*> roots;
  engine::GameObject* audio = engine::GameObject::Create("AudioManager");
  audio->AddComponent<game::AudioManager>()->sounds = LoadSoundList();
  roots.push_back(audio);
  return roots;
}

}  // namespace content
