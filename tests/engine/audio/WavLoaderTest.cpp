/*
 * Builds WAV files byte by byte in memory and checks what LoadWav and LoadWavBytes make of them.
 * Put and Wav assemble a well-formed file with a 44-byte header, and the tests feed it in as it
 * is, cut short, or with header bytes overwritten. A good file must come out at the mixer's rate
 * with its length and levels kept. A bad one must give no clip and exactly one logged error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "tests/support/RandomBytes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Appends the low `bytes` bytes of `v`, least significant first, which is the byte order RIFF
// files use. Put(out, 8000, 2) splits 0x1F40 and appends 0x40, then 0x1F.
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
        // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 191.5, rounded to 192, and
        // -0.25 gives 96.
        Put(data, static_cast<uint32_t>(std::lround(128 + v * 127)), 1);
      } else {
        // 16-bit samples are signed. -0.25 rounds to -8192, and the mask leaves its two's
        // complement form 0xE000 for Put to split.
        Put(data, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767))) & 0xFFFF, 2);
      }
    }
  }
  std::string wav = "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data chunk header make 36, plus the samples.
  Put(wav, static_cast<uint32_t>(36 + data.size()), 4);
  wav += "WAVEfmt ";
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, static_cast<uint32_t>(channels), 2);
  Put(wav, static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
  Put(wav, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  Put(wav, static_cast<uint32_t>(channels * bits / 8), 2);
  Put(wav, static_cast<uint32_t>(bits), 2);
  wav += "data";
  // This field sits at offset 40. The damaged cases below patch by fixed offsets, so changing the
  // header layout here means changing them too.
  Put(wav, static_cast<uint32_t>(data.size()), 4);
  return wav + data;
}

fs::path WriteFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path p = folder / name;
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // path is handed to the loader.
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
    // `mid` is a frame number times the channel count, so it lands on a left sample and `mid + 1`
    // is the right sample of the same frame.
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
  // Sizes written into a copy of the good file's header.
  const auto withSize = [&](std::size_t at, uint32_t size, std::size_t keep = std::string::npos) {
    // The cut comes before the patch, so `keep` must reach past the patched field. Keeping 48
    // bytes leaves the 44-byte header and 4 bytes of sound.
    std::string bytes = good.substr(0, keep);
    std::string field;
    Put(field, size, 4);
    bytes.replace(at, 4, field);
    return bytes;
  };
  std::string dataFirst = good;
  // Offset 12 holds the id of the format chunk. Renamed, it becomes a data chunk that arrives
  // before any format is known.
  dataFirst.replace(12, 4, "data");
  std::string unknownFormat = good;
  // Offsets 20 and 21 hold the format tag, low byte first, so PCM's 1 becomes 0x1234.
  unknownFormat[20] = '\x34';
  unknownFormat[21] = '\x12';
  const Case cases[] = {
      {"missing.wav", "", "cannot be opened"},
      {"garbage.wav", std::string(300, '\x5a'), "is not a readable WAV"},
      {"truncated.wav", good.substr(0, 30), "is not a readable WAV"},
      {"silent.wav", Wav(16, 1, 8000, 0, 0, 0), "holds no sound"},
      {"header-only.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
      // 48 bytes that claim 4 GiB of sound; 4 bytes of sound claiming a little more than there is
      {"huge-data.wav", withSize(40, 0xFFFFFFFF, 48), "runs past the end"},
      {"short-data.wav", withSize(40, 1605, 48 + 1600), "runs past the end"},
      {"huge-format.wav", withSize(16, 0xFFFFFFF0), "runs past the end"},
      {"tiny-format.wav", withSize(16, 8), "format chunk is too short"},
      {"huge-riff.wav", withSize(4, 0xFFFFFFFF), "RIFF size runs past the end"},
      {"data-first.wav", dataFirst, "before its format"},
      {"unknown-format.wav", unknownFormat, "is not a readable WAV"},
      {"too-large.wav", good + std::string(kMaxWavFileBytes, '\0'), "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = h.dataFolder() / c.name;
    if (!c.bytes.empty()) file = WriteFile(h.dataFolder(), c.name, c.bytes);
    // A fresh capture for each row keeps the error count below to that row's load.
    LogCapture log;
    EXPECT_FALSE(LoadWav(file));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.HasFragment(c.logged)) << log.Dump();
  }
}

TEST(WavLoaderTest, DamagedHeadersAndRandomBytesNeverCrash) {
  Harness h;
  const std::string good = Wav(16, 2, 22050, 400, 0.5f, -0.5f);
  std::vector<std::string> inputs = testing_support::RandomInputs(71, 30, 200);
  // The good file with bytes of its header changed, where every size and format field lives.
  std::mt19937 rng(72);
  // Offsets 0 to 43 span the whole header. The three positions are drawn independently, so a copy
  // may have fewer than three bytes changed.
  for (int i = 0; i < 300; ++i) {
    std::string bytes = good;
    for (int n = 0; n < 3; ++n)
      bytes[std::uniform_int_distribution<std::size_t>(0, 43)(rng)] = static_cast<char>(rng());
    inputs.push_back(std::move(bytes));
  }
  for (const std::string& bytes : inputs) {
    LogCapture quiet;
    if (auto clip = LoadWavBytes(bytes, "mutated", "mutated.wav")) {
      // A damaged rate can turn a small file into a long clip: 400 frames marked as 1 Hz would
      // last 400 seconds. The cap therefore has to hold for the converted samples, not just for
      // the input.
      EXPECT_LE(clip->samples().size() * sizeof(float), kMaxClipBytes);
    } else {
      EXPECT_EQ(quiet.CountLevel(LogLevel::Error), 1);
    }
  }
}

}  // namespace
