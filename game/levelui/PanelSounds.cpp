/*
 * Passes named sounds to the audio manager, which is looked up on each call so that no pointer is
 * kept.
 */
#include "game/levelui/PanelSounds.h"

#include "game/state/AudioManager.h"

namespace game {

void PlayPanelSound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

void StopPanelSound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop(name);
}

}  // namespace game
