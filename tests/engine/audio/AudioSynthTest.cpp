/*
 * Measures synthesised sound instead of comparing it with stored samples. Small helpers find a
 * clip's peak and its spread over the twelve pitch classes, and compare two such spreads. With
 * them the tests check that the radio songs really differ, that recipes give repeatable sound at a
 * sensible level, and that plain tones have the requested pitch and length.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.samples()) p = std::max(p, std::abs(s));
  return p;
}

// How strongly each of the twelve pitch classes sounds over the clip (Goertzel filters on the
// notes of five octaves): songs in different keys lean on different pitch classes.
std::array<double, 12> PitchClasses(const AudioClip& c) {
  std::array<double, 12> out{};
  for (int note = 40; note < 96; ++note) {
    // Note 69 is 440 Hz and each step of 12 doubles the frequency, so note 81 is 880 Hz.
    const double w = 2 * M_PI * 440 * std::pow(2.0, (note - 69) / 12.0) / c.sampleRate();
    const double k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : c.samples()) {
      const double s0 = v + k * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // Octaves fold together: notes 45, 57 and 69 all add to class 9. Rounding can make the power
    // slightly negative, so it is held at 0 before the root.
    out[static_cast<size_t>(note % 12)] += std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2));
  }
  return out;
}

// Cosine of the angle between the two spreads: 1 means the same proportions, whatever the
// loudness. Both need some sound, since silence would divide zero by zero.
double Similarity(const std::array<double, 12>& a, const std::array<double, 12>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < 12; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return ab / std::sqrt(aa * bb);
}

TEST(AudioSynthTest, FiveRadioSongsDifferInTempoKeySoundAndLength) {
  std::vector<std::shared_ptr<AudioClip>> songs;
  std::vector<std::array<double, 12>> keys;
  // Sets drop repeats, so a size of 5 below means that no two songs share the value.
  std::set<float> tempos;
  std::set<int> tonics;
  std::set<Waveform> leads;
  std::set<std::vector<float>> rhythms;
  for (int i = 0; i < AudioSynth::kRadioSongs; ++i) {
    const TuneScore score = AudioSynth::RadioSongScore(i);
    tempos.insert(score.bpm);
    tonics.insert(score.rootNote % 12);
    leads.insert(score.lead);
    rhythms.insert(score.leadRhythm);
    songs.push_back(AudioSynth::FromRecipe("radio-" + std::to_string(i + 1), "CarSong"));
    ASSERT_TRUE(songs.back());
    EXPECT_GT(songs.back()->length(), 10.0f);
    // The finished song's loudest sample has to match the volume in its score.
    EXPECT_NEAR(Peak(*songs.back()), score.volume, 1e-4f);
    keys.push_back(PitchClasses(*songs.back()));
  }
  EXPECT_EQ(tempos.size(), 5u);
  EXPECT_EQ(tonics.size(), 5u);
  EXPECT_EQ(leads.size(), 5u);
  EXPECT_EQ(rhythms.size(), 5u);
  for (size_t a = 0; a < songs.size(); ++a) {
    for (size_t b = a + 1; b < songs.size(); ++b) {
      SCOPED_TRACE(testing::Message() << "radio-" << a + 1 << " against radio-" << b + 1);
      EXPECT_GT(std::abs(songs[a]->length() - songs[b]->length()), 0.5f);
      EXPECT_LT(Similarity(keys[a], keys[b]), 0.85);
    }
  }
}

TEST(AudioSynthTest, EveryRecipeSoundsAndIsTheSameEachTime) {
  for (std::string_view recipe : AudioSynth::Recipes()) {
    SCOPED_TRACE(std::string(recipe));
    auto clip = AudioSynth::FromRecipe(recipe, "named");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "named");
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_GT(Peak(*clip), 0.3f);
    EXPECT_LE(Peak(*clip), 1.0f);
    auto again = AudioSynth::FromRecipe(recipe, "again");
    // With both ends given, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(clip->samples().begin(), clip->samples().end(), again->samples().begin(),
                           again->samples().end()));
  }
  LogCapture log;
  EXPECT_FALSE(AudioSynth::FromRecipe("radio-6", "x"));
  EXPECT_TRUE(log.HasFragment("no sound recipe named radio-6"));
}

TEST(AudioSynthTest, ToneHasItsPitchAndLength) {
  struct Case {
    Waveform wave;
    float hz;
  };
  for (const Case c : {Case{Waveform::Sine, 440}, Case{Waveform::Square, 220}, Case{Waveform::Saw, 330},
                       Case{Waveform::Triangle, 550}, Case{Waveform::Pulse25, 110}}) {
    SCOPED_TRACE(c.hz);
    auto clip = AudioSynth::Tone("tone", c.wave, c.hz, 0.5f);
    EXPECT_NEAR(clip->length(), 0.5f, 1.0f / AudioSynth::kSampleRate);
    // Upward zero crossings count the cycles.
    int rises = 0;
    const auto s = clip->samples();
    // A rise needs a negative sample before it, so a tone starting at 0 does not count its first
    // one. The margin of 3 covers such ends: 440 Hz for half a second should give about 220.
    for (size_t i = 1; i < s.size(); ++i) rises += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(rises, c.hz * 0.5f, 3);
  }
}

}  // namespace
