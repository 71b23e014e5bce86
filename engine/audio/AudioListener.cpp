#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

// The state lives in the running engine's mixer, so a new engine (a new test) starts unpaused.
bool AudioListener::pause() {
  const AudioMixer* m = AudioMixer::Find();
  return m && m->paused();
}

void AudioListener::SetPause(bool paused) { AudioMixer::Get().SetPaused(paused); }

float AudioListener::volume() {
  const AudioMixer* m = AudioMixer::Find();
  return m ? m->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) { AudioMixer::Get().SetVolume(volume); }

}  // namespace engine
