#include "engine/audio/SdlAudioMixer.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("audio could not start: {}", SDL_GetError());
    return nullptr;
  }
  auto mixer = std::make_unique<SdlAudioMixer>(Key{});
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // ~21 ms: short enough for clicks, long enough not to starve
  want.callback = &SdlAudioMixer::Callback;
  want.userdata = mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so Render has one format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Error("audio device could not be opened: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixer->device_ = device;
  const char* driver = SDL_GetCurrentAudioDriver();
  mixer->driver_ = driver ? driver : "";
  Log::Info("audio device open ({}, {} Hz)", mixer->driver_, have.freq);
  SDL_PauseAudioDevice(device, 0);
  return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
  // Closing waits for a running callback, so Render never outlives the voices.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
  auto* mixer = static_cast<SdlAudioMixer*>(self);
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
  mixer->Render(out);
}

}  // namespace engine
