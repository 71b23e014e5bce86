/*
 * Gives every listed sound its own audio source on one persistent object, then plays, stops and
 * sets volumes through that list. Awake claims the slot and builds the sources before Start
 * applies the stored sound setting to them. Calls by name go through Find, so an unknown name is
 * logged and otherwise ignored.
 */
#include "game/state/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

namespace game {

using Slot = engine::InstanceSlot<AudioManager>;

AudioManager* AudioManager::Instance() { return Slot::Get(); }

void AudioManager::Awake() {
  if (!Slot::ClaimFirst(this)) {
    // Coming back to the start-up scene builds a second manager; the first keeps playing.
    engine::Destroy(&gameObject());
    // Returning here leaves isInstance_ false and builds no sources on the duplicate.
    return;
  }
  isInstance_ = true;
  engine::DontDestroyOnLoad(&gameObject());
  for (Sound& s : sounds) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(s.clip);
    source->SetVolume(s.volume);
    source->SetLoop(s.loop);
    s.source = source;
  }
}

void AudioManager::Start() {
  // Only the manager that claimed the slot has the flag set, so a duplicate never applies the
  // setting.
  if (!isInstance_) return;
  // 0, also the default when nothing is stored, means full volume and 1 means muted; other values
  // leave the volumes set in Awake.
  const int sound = engine::Prefs::GetInt(keys::Sound, 0);
  if (sound == 0) {
    SetMasterVolume(1);
  } else if (sound == 1) {
    SetMasterVolume(0);
  }
}

Sound* AudioManager::Find(std::string_view name) {
  for (Sound& s : sounds) {
    if (s.name == name) return &s;
  }
  engine::Log::Error("AudioManager: no sound named '{}'", name);
  return nullptr;
}

void AudioManager::Play(std::string_view name) {
  Sound* s = Find(name);
  if (!s || !s->source) return;
  if (!s->source->isPlaying()) s->source->Play();
}

void AudioManager::Stop(std::string_view name) {
  Sound* s = Find(name);
  if (s && s->source) s->source->Stop();
}

void AudioManager::SetBgMusicVolume(std::string_view name, float vol) {
  Sound* s = Find(name);
  if (s && s->source) s->source->SetVolume(vol);
}

void AudioManager::SetMasterVolume(float vol) {
  for (Sound& s : sounds) {
    if (s.source) s.source->SetVolume(vol);
  }
}

void AudioManager::StopAllSounds() {
  for (Sound& s : sounds) {
    if (s.source) s.source->Stop();
  }
}

}  // namespace game
