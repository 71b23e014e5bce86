/*
 * Turns a WAV file or its bytes into a clip of float samples at the mixer's rate. LoadWav reads
 * the file and hands the bytes to LoadWavBytes, which runs CheckLayout on the chunk sizes before
 * SDL decodes anything. The decoded samples then go through SDL's converter in a scratch buffer
 * and are copied into the clip. Each step that fails logs one line and returns null, so a caller
 * never gets a half-built clip.
 */
#include "engine/audio/WavLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Owns the sample buffer SDL allocates, so each early return after decoding frees it. Copying is
// deleted because two owners would free the same buffer twice.
struct WavBuffer {
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  WavBuffer() = default;
  WavBuffer(const WavBuffer&) = delete;
  WavBuffer& operator=(const WavBuffer&) = delete;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

// Starts at the highest byte and shifts down: 24 08 00 00 (hex) gives 0x824, or 2084. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended. The caller must make sure four
// bytes exist at `at`.
std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

enum class Layout { Ok, NoSound, Damaged };

// Walks the RIFF chunks the way SDL will, refusing any whose size runs past the end: SDL takes a
// chunk's size on trust and allocates it before reading.
Layout CheckLayout(std::string_view bytes, std::string& why) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    why = "no RIFF/WAVE header";
    return Layout::Damaged;
  }
  // The RIFF size leaves out the first 8 bytes, so a 44-byte file may claim at most 36. The
  // 12-byte check above keeps this subtraction from wrapping.
  if (LittleEndian32(bytes, 4) > bytes.size() - 8) {
    why = "the RIFF size runs past the end of the file";
    return Layout::Damaged;
  }
  bool format = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(pos, 4);
    const std::size_t size = LittleEndian32(bytes, pos + 4);
    // Written as a subtraction because adding an untrusted size to pos could overflow. The loop
    // condition guarantees that at least 8 bytes remain, so the right side can't go below zero.
    if (size > bytes.size() - pos - 8) {
      why = "a chunk runs past the end of the file";
      return Layout::Damaged;
    }
    if (id == "fmt ") {
      if (size < 16) {
        why = "the format chunk is too short";
        return Layout::Damaged;
      }
      format = true;
    } else if (id == "data") {
      if (!format) {
        why = "the sound comes before its format";
        return Layout::Damaged;
      }
      return size == 0 ? Layout::NoSound : Layout::Ok;
    }
    // A chunk of 5 bytes moves pos by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  why = format ? "no data chunk" : "no format chunk";
  return Layout::Damaged;
}

}  // namespace

std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.stem().string();
  const FileReadResult read = ReadWholeFile(file, kMaxWavFileBytes);
  if (!read.ok()) {
    Log::Error("sound file {} cannot be opened: {}", file.string(), read.error);
    return nullptr;
  }
  return LoadWavBytes(read.bytes, std::move(name), file.string());
}

std::shared_ptr<AudioClip> LoadWavBytes(std::string_view bytes, std::string name, std::string_view source) {
  // LoadWav has already capped its read, but callers with bytes in memory come straight here. The
  // cap also keeps the size within the int that SDL_RWFromConstMem takes.
  if (bytes.size() > kMaxWavFileBytes) {
    Log::Error("sound file {} is too large: more than {} bytes", source, kMaxWavFileBytes);
    return nullptr;
  }
  std::string why;
  switch (CheckLayout(bytes, why)) {
    case Layout::Ok: break;
    case Layout::NoSound: Log::Error("sound file {} holds no sound", source); return nullptr;
    case Layout::Damaged: Log::Error("sound file {} is not a readable WAV: {}", source, why); return nullptr;
  }
  SDL_RWops* io = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!io) {
    Log::Error("sound file {} cannot be opened: {}", source, SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec format{};
  WavBuffer wav;
  // The 1 makes SDL close `io` whether or not loading succeeds, so it must not be closed again
  // here.
  if (!SDL_LoadWAV_RW(io, 1, &format, &wav.data, &wav.bytes)) {
    Log::Error("sound file {} is not a readable WAV: {}", source, SDL_GetError());
    return nullptr;
  }
  const int channels = format.channels >= 2 ? 2 : 1;
  if (wav.bytes == 0 || !wav.data) {
    Log::Error("sound file {} holds no sound", source);
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), AudioMixer::kSampleRate) < 0) {
    Log::Error("sound file {} cannot be converted: {}", source, SDL_GetError());
    return nullptr;
  }
  // SDL converts in place and may need len_mult times the input's room.
  const std::size_t room =
      static_cast<std::size_t>(wav.bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
  // Checked before the allocation: with a len_mult of 8, a 40 MiB sound would need 320 MiB and is
  // refused.
  if (room > kMaxClipBytes) {
    Log::Error("sound file {} is too long: its clip would pass {} bytes", source, kMaxClipBytes);
    return nullptr;
  }
  std::vector<Uint8> converted(room);
  std::memcpy(converted.data(), wav.data, wav.bytes);
  size_t convertedBytes = wav.bytes;
  if (cvt.needed) {
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(wav.bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("sound file {} cannot be converted: {}", source, SDL_GetError());
      return nullptr;
    }
    // The converted length replaces the input length, held between zero and the buffer's size so
    // the copy below can't read past it.
    convertedBytes = std::min(static_cast<size_t>(std::max(cvt.len_cvt, 0)), converted.size());
  }
  std::vector<float> samples(convertedBytes / sizeof(float));
  std::memcpy(samples.data(), converted.data(), samples.size() * sizeof(float));
  // Fewer samples than channels means not even one whole frame, such as a single sample for
  // stereo.
  if (samples.size() < static_cast<size_t>(channels)) {
    Log::Error("sound file {} holds no sound", source);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), AudioMixer::kSampleRate, channels, std::move(samples));
}

}  // namespace engine
