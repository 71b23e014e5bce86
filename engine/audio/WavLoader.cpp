#include "engine/audio/WavLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct WavBuffer {
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  WavBuffer() = default;
  WavBuffer(const WavBuffer&) = delete;
  WavBuffer& operator=(const WavBuffer&) = delete;
  ~WavBuffer() { SDL_FreeWAV(data); }
};
}  // namespace

std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.stem().string();
  SDL_RWops* io = SDL_RWFromFile(file.c_str(), "rb");
  if (!io) {
    Log::Error("sound file {} cannot be opened: {}", file.string(), SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec format{};
  WavBuffer wav;
  if (!SDL_LoadWAV_RW(io, 1, &format, &wav.data, &wav.bytes)) {
    Log::Error("sound file {} is not a readable WAV: {}", file.string(), SDL_GetError());
    return nullptr;
  }
  const int channels = format.channels >= 2 ? 2 : 1;
  if (wav.bytes == 0) {
    Log::Error("sound file {} holds no sound", file.string());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), AudioMixer::kSampleRate) < 0) {
    Log::Error("sound file {} cannot be converted: {}", file.string(), SDL_GetError());
    return nullptr;
  }
  // SDL converts in place and may need len_mult times the input's room.
  std::vector<Uint8> bytes(static_cast<size_t>(wav.bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(bytes.data(), wav.data, wav.bytes);
  size_t converted = wav.bytes;
  if (cvt.needed) {
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(wav.bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("sound file {} cannot be converted: {}", file.string(), SDL_GetError());
      return nullptr;
    }
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  if (samples.size() < static_cast<size_t>(channels)) {
    Log::Error("sound file {} holds no sound", file.string());
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), AudioMixer::kSampleRate, channels, std::move(samples));
}

}  // namespace engine
