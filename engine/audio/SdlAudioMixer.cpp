#include "engine/audio/SdlAudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDriverChoice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct DriverPlan {
  std::string alsaProblem;  // why ALSA was left out; empty when it was not
  bool nothingToTry = false;
};

// Narrows SDL's own driver list to what can work here, unless the player named a driver.
DriverPlan PlanDrivers() {
  DriverPlan plan;
  if (SDL_getenv("SDL_AUDIODRIVER")) return plan;
  const int count = SDL_GetNumAudioDrivers();
  std::vector<std::string> compiled;
  compiled.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) compiled.emplace_back(SDL_GetAudioDriver(i));
  if (std::find(compiled.begin(), compiled.end(), "alsa") != compiled.end())
    plan.alsaProblem = AlsaDefaultOutputProblem();
  const std::vector<std::string> drivers = AudioDriversToTry(compiled, plan.alsaProblem.empty());
  plan.nothingToTry = drivers.empty();
  SDL_SetHint(SDL_HINT_AUDIODRIVER, JoinDriverList(drivers).c_str());
  return plan;
}

std::string Problem(const DriverPlan& plan, std::string_view other) {
  if (plan.alsaProblem.empty()) return std::string(other);
  return fmt::format("ALSA: {}; {}", plan.alsaProblem, other);
}

}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string* problem) {
  auto fail = [problem](std::string why) -> std::unique_ptr<SdlAudioMixer> {
    if (problem) *problem = std::move(why);
    return nullptr;
  };
  SilenceAlsaDiagnostics();
  const DriverPlan plan = PlanDrivers();
  if (plan.nothingToTry) return fail(Problem(plan, "no other audio driver to try"));
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(Problem(plan, SDL_GetError()));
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
    std::string why = Problem(plan, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::move(why));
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
