#pragma once
// The mixer that plays through the sound card: an SDL audio device whose callback runs Render
// on SDL's audio thread, at the device's own pace.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioMixer : public AudioMixer {
 public:
  // Opens the default output device; empty when none opens, with the reason in `problem`
  // (nothing is logged: the caller says it once). SDL_AUDIODRIVER, when set, picks the driver
  // ("dummy" runs the callback in real time without a sound card); otherwise only the drivers
  // that can work here are tried, and alsa-lib is kept off stderr.
  static std::unique_ptr<SdlAudioMixer> Open(std::string* problem = nullptr);
  ~SdlAudioMixer() override;

  const std::string& driver() const { return driver_; }

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit SdlAudioMixer(Key) {}

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::string driver_;
};

}  // namespace engine
