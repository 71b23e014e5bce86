/*
 * Gives the engine a mixer and returns it: one already installed wins, otherwise the sound card is
 * tried if asked for, and the null mixer serves both a Silent request and a failed open.
 */
#include "engine/audio/InstallAudio.h"

#include <string>

#include "engine/audio/NullAudioMixer.h"
#include "engine/audio/SdlAudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer& InstallAudio(Engine& engine, AudioOutput output) {
  if (auto* existing = engine.FindSystem<AudioMixer>()) return *existing;
  if (output == AudioOutput::Device) {
    std::string problem;
    if (auto device = SdlAudioMixer::Open(&problem)) return *engine.AddOwnedSystem(std::move(device));
    Log::Warning("no audio device ({}); the game runs silent", problem);
  }
  return *engine.AddOwnedSystem(std::make_unique<NullAudioMixer>());
}

}  // namespace engine
