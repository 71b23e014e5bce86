#pragma once
// Clips from WAV files (PCM, float, A-law, mu-law, ADPCM: what SDL reads), converted on load to
// the mixer's sample format and rate, mono or stereo as the file is (more channels fold to two).

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Empty, with an error line, when the file is missing, unreadable, not a WAV or holds no sound.
// The clip is named `name`, or after the file's stem when `name` is empty.
std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name = {});

}  // namespace engine
