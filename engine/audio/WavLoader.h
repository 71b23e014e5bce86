#pragma once
// Clips from WAV files (PCM, float, A-law, mu-law, ADPCM: what SDL reads), converted on load to
// the mixer's sample format and rate, mono or stereo as the file is (more channels fold to two).
//
// The file's own chunk sizes are checked against the bytes really there before SDL reads it, and
// the sizes of the file and of the converted sound are capped, so a damaged or hostile file of a
// few bytes can neither make the loader read past its end nor ask for gigabytes.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// Several minutes of CD-quality sound; no sound the game ships comes near it.
inline constexpr std::size_t kMaxWavFileBytes = std::size_t{64} * 1024 * 1024;
// The converted clip (float samples at the mixer's rate): about ten minutes of stereo.
inline constexpr std::size_t kMaxClipBytes = std::size_t{256} * 1024 * 1024;

// Empty, with an error line, when the file is missing, unreadable, too large, not a WAV or holds
// no sound. The clip is named `name`, or after the file's stem when `name` is empty.
std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name = {});

// The same from bytes in memory; `source` names them in log lines.
std::shared_ptr<AudioClip> LoadWavBytes(std::string_view bytes, std::string name, std::string_view source);

}  // namespace engine
