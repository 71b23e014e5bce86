#pragma once
// Plays the game's short sounds and songs by name. One manager lives for the whole run: the first
// one created keeps the slot and survives scene loads, any later one removes itself.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/Sound.h"

namespace game {

class AudioManager : public engine::Behaviour {
 public:
  static AudioManager* Instance();

  std::vector<Sound> sounds;

  void Awake() override;
  void Start() override;

  // Starts the sound unless it already plays: a playing sound is neither restarted nor doubled.
  void Play(std::string_view name);
  void Stop(std::string_view name);
  void SetBgMusicVolume(std::string_view name, float vol);
  // Overwrites every sound's own volume.
  void SetMasterVolume(float vol);
  void StopAllSounds();

  // The first entry with that name, or null (logged) for a name the list does not hold.
  Sound* Find(std::string_view name);

 private:
  bool isInstance_ = false;
};

}  // namespace game
