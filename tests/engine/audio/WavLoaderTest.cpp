#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PCM WAV whose left channel holds `left` and right channel `right` throughout.
std::string Wav(int bits, int channels, int rate, int frames, float left, float right) {
  std::string data;
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      const float v = c == 0 ? left : right;
      if (bits == 8) {
        Put(data, static_cast<uint32_t>(std::lround(128 + v * 127)), 1);
      } else {
        Put(data, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767))) & 0xFFFF, 2);
      }
    }
  }
  std::string wav = "RIFF";
  Put(wav, static_cast<uint32_t>(36 + data.size()), 4);
  wav += "WAVEfmt ";
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, static_cast<uint32_t>(channels), 2);
  Put(wav, static_cast<uint32_t>(rate), 4);
  Put(wav, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  Put(wav, static_cast<uint32_t>(channels * bits / 8), 2);
  Put(wav, static_cast<uint32_t>(bits), 2);
  wav += "data";
  Put(wav, static_cast<uint32_t>(data.size()), 4);
  return wav + data;
}

fs::path WriteFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path p = folder / name;
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(WavLoaderTest, LoadsToTheMixerFormatKeepingLengthAndLevels) {
  Harness h;
  struct Case {
    int bits, channels, rate;
  };
  for (const Case c : {Case{16, 1, 8000}, Case{16, 2, 22050}, Case{8, 1, 11025}, Case{16, 2, 48000}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bit, " << c.channels << " channels, " << c.rate << " Hz");
    const int frames = c.rate / 4;  // a quarter second
    const fs::path file =
        WriteFile(h.dataFolder(), "beep.wav", Wav(c.bits, c.channels, c.rate, frames, 0.5f, -0.25f));
    auto clip = LoadWav(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->sampleRate(), AudioMixer::kSampleRate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_NEAR(clip->length(), 0.25f, 0.002f);
    // Away from the edges, where resampling filters ring, the levels survive conversion.
    const size_t mid = clip->frameCount() / 2 * static_cast<size_t>(c.channels);
    EXPECT_NEAR(clip->samples()[mid], 0.5f, 0.02f);
    if (c.channels == 2) {
      EXPECT_NEAR(clip->samples()[mid + 1], -0.25f, 0.02f);
    }
  }
}

TEST(WavLoaderTest, MissingOrDamagedFilesLogAndGiveNoClip) {
  Harness h;
  const std::string good = Wav(16, 1, 8000, 800, 0.5f, 0);
  struct Case {
    const char* name;
    std::string bytes;  // empty: the file is not written at all
    const char* logged;
  };
  const Case cases[] = {
      {"missing.wav", "", "cannot be opened"},
      {"garbage.wav", std::string(300, '\x5a'), "is not a readable WAV"},
      {"truncated.wav", good.substr(0, 30), "is not a readable WAV"},
      {"silent.wav", Wav(16, 1, 8000, 0, 0, 0), "holds no sound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = h.dataFolder() / c.name;
    if (!c.bytes.empty()) file = WriteFile(h.dataFolder(), c.name, c.bytes);
    LogCapture log;
    EXPECT_FALSE(LoadWav(file));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.HasFragment(c.logged)) << log.Dump();
  }
}

}  // namespace
