// The ready-made sounds: the menu tune, the five radio songs and the effects the game's data
// names by recipe.

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/SynthDsp.h"
#include "engine/core/Log.h"

namespace engine {

using namespace synth_detail;

namespace {
// Semitones above the tonic, indexed from 0 by the scores' progressions: degree 5 is 9 semitones
// up in kMajor but 8 in kMinor. All five have seven entries, so progression values here stay
// within 0..6.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// Normalising comes last, so the amplitudes used while mixing only set the balance between layers;
// they may add up to more than 1, and `volume` alone decides the final peak.
std::shared_ptr<AudioClip> Clip(std::string name, std::vector<float> buf, float volume) {
  Normalize(buf, volume);
  return std::make_shared<AudioClip>(std::move(name), AudioSynth::kSampleRate, 1, std::move(buf));
}

// Notes in sequence: {midi note, start in seconds, length in seconds}.
struct Note {
  double midi, start, length;
};
std::shared_ptr<AudioClip> Phrase(std::string name, Waveform wave, std::initializer_list<Note> notes,
                                  double decay, float volume) {
  // The buffer ends with whichever note stops last, not with the last one listed. The chime's
  // notes end at 0.7, 0.9 and 1.0 s, so it gets one second.
  double end = 0;
  for (const Note& n : notes) end = std::max(end, n.start + n.length);
  std::vector<float> buf(Samples(end));
  Envelope env;
  env.decay = decay;
  env.release = 0.04;
  for (const Note& n : notes)
    AddNote(buf, Samples(n.start), n.length, NoteFrequency(n.midi), wave, 0.5f, env);
  return Clip(std::move(name), std::move(buf), volume);
}

// Cylinders firing: whole numbers of cycles in one second, so the loop has no seam.
std::shared_ptr<AudioClip> EngineHum(std::string name) {
  std::vector<float> buf(Samples(1.0));
  RandomStream noise(3);
  float low = 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    // Time comes from the sample index instead of a running sum, so the 25, 55 and 110 Hz parts
    // each finish whole cycles at exactly one second. A new frequency here must also be a whole
    // number.
    const double t = static_cast<double>(i) / AudioSynth::kSampleRate;
    const double throb = 1.0 + 0.3 * std::sin(2.0 * kPi * 25.0 * t);
    // A one-pole low-pass: each sample moves 5% of the way towards a fresh random value, which
    // leaves a rumble. It is added outside the throb, so its level does not pulse.
    low += 0.05f * (noise.Range(-1.0f, 1.0f) - low);
    const double saw = Oscillator(Waveform::Saw, std::fmod(55.0 * t, 1.0), 55.0 / AudioSynth::kSampleRate);
    buf[i] = static_cast<float>(throb * (0.5 * saw + 0.35 * std::sin(2.0 * kPi * 110.0 * t)) + 0.6 * low);
  }
  return Clip(std::move(name), std::move(buf), 0.6f);
}

// One wail up and down per two seconds, looping.
std::shared_ptr<AudioClip> Siren(std::string name) {
  std::vector<float> buf(Samples(2.0));
  double phase = 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / AudioSynth::kSampleRate;
    // Starts at 600 Hz, peaks at 1300 Hz after one second and is back at 600 Hz after two.
    const double f = 950.0 - 350.0 * std::cos(2.0 * kPi * 0.5 * t);
    const double step = f / AudioSynth::kSampleRate;
    buf[i] = 0.6f * Oscillator(Waveform::Triangle, phase, step) +
             0.25f * Oscillator(Waveform::Square, phase, step);
    // With a changing pitch the phase has to be accumulated; computing it as f * t would bend the
    // glide. The average of 950 Hz over two seconds makes 1900 whole cycles, so the phase is back
    // near 0 where the loop restarts.
    phase = std::fmod(phase + step, 1.0);
  }
  return Clip(std::move(name), std::move(buf), 0.7f);
}

// Noise for the crack and a falling sine for the body, both starting at sample 0. `thumpAmp` is
// relative to the noise at 1.0: the punch uses 1.2 with dull noise, the gunshot 0.9 with bright
// noise. The fixed seed makes each recipe sound the same every time.
std::shared_ptr<AudioClip> Hit(std::string name, double seconds, double decay, float brightness,
                               float thumpFrom, float thumpTo, float thumpAmp, uint32_t seed) {
  std::vector<float> buf(Samples(seconds));
  RandomStream noise(seed);
  AddNoise(buf, 0, seconds, decay, brightness, 1.0f, noise);
  AddThump(buf, 0, thumpFrom, thumpTo, seconds, thumpAmp);
  return Clip(std::move(name), std::move(buf), 0.9f);
}

std::shared_ptr<AudioClip> Glass(std::string name) {
  std::vector<float> buf(Samples(0.6));
  RandomStream noise(17);
  AddNoise(buf, 0, 0.6, 0.05, 1.0f, 0.8f, noise, true);
  Envelope ping;
  ping.decay = 0.12;
  ping.attack = 0.001;
  // Frequencies in Hz, not MIDI notes, and not whole multiples of each other, so they ring like
  // shards rather than a chord.
  const float pings[] = {2400, 3150, 4300, 5200};
  // Pings enter 15 ms apart; the last runs from 0.045 to 0.595 s and just fits the 0.6 s buffer.
  for (size_t k = 0; k < 4; ++k) AddNote(buf, Samples(0.015 * k), 0.55, pings[k], Waveform::Sine, 0.3f, ping);
  return Clip(std::move(name), std::move(buf), 0.8f);
}
}  // namespace

TuneScore AudioSynth::MenuMusicScore() {
  TuneScore t;
  t.bpm = 100;
  t.rootNote = 67;
  t.scale = kMajor;
  t.progression = {0, 5, 3, 4};
  t.lead = Waveform::Triangle;
  t.bass = Waveform::Sine;
  t.leadRhythm = {1, 1, 2};
  t.bassRhythm = {2, 2};
  // Eight steps over four beats, so each step is half a beat, 0.3 s at 100 bpm. The snare stays
  // empty and is left out.
  t.kick = "x.......";
  t.hat = "x.x.x.x.";
  t.seed = 5;
  t.volume = 0.6f;
  return t;
}

TuneScore AudioSynth::RadioSongScore(int index) {
  TuneScore t;
  // Out-of-range indexes are clamped, so -1 gives the first song and 9 the last; `default` is
  // therefore index 4.
  switch (std::clamp(index, 0, kRadioSongs - 1)) {
    case 0:  // bright pop
      t.bpm = 118;
      t.rootNote = 72;
      t.scale = kMajor;
      t.progression = {0, 4, 5, 3};
      t.lead = Waveform::Square;
      t.bass = Waveform::Triangle;
      t.leadRhythm = {1, 0.5f, 0.5f, 1, 1};
      t.bassRhythm = {1};
      t.kick = "x.......x.x.....";
      t.snare = "....x.......x...";
      t.hat = "x.x.x.x.x.x.x.x.";
      t.seed = 11;
      break;
    case 1:  // slow swung minor groove
      t.bpm = 84;
      t.rootNote = 70;
      t.scale = kMinor;
      t.progression = {0, 5, 2, 6};
      t.lead = Waveform::Triangle;
      t.bass = Waveform::Sine;
      t.leadRhythm = {1.5f, 0.5f, 1, 1};
      t.bassRhythm = {1.5f, 0.5f, 2};
      t.kick = "x......x..x.....";
      t.snare = "....x.......x...";
      t.hat = "x.xxx.x.x.xxx.x.";
      // Sixteen steps a bar at 84 bpm are about 179 ms each, so every second step comes some 54 ms
      // late.
      t.swing = 0.3f;
      t.seed = 23;
      break;
    case 2:  // fast twelve-bar rock
      t.bpm = 164;
      t.rootNote = 64;
      t.scale = kMixolydian;
      t.bars = 12;
      // One chord for each of the twelve bars, so the progression is played once without cycling.
      t.progression = {0, 0, 0, 0, 3, 3, 0, 0, 4, 3, 0, 4};
      t.lead = Waveform::Saw;
      t.bass = Waveform::Square;
      t.leadRhythm = {0.5f};
      t.bassRhythm = {0.5f};
      t.kick = "x...x...";
      t.snare = "..x...x.";
      t.hat = "xxxxxxxx";
      t.seed = 37;
      break;
    case 3:  // waltz
      t.bpm = 96;
      t.rootNote = 65;
      t.scale = kDorian;
      // Three beats a bar: the lead rhythm adds up to 3 and the drum strings have six steps, two
      // per beat, which puts the snare on beats two and three.
      t.beatsPerBar = 3;
      t.bars = 10;
      t.progression = {0, 3, 4, 0, 6};
      t.lead = Waveform::Sine;
      t.bass = Waveform::Triangle;
      t.leadRhythm = {2, 1};
      t.bassRhythm = {1};
      t.kick = "x.....";
      t.snare = "..x.x.";
      t.seed = 41;
      break;
    default:  // four-on-the-floor arpeggios
      t.bpm = 128;
      t.rootNote = 66;
      t.scale = kHarmonicMinor;
      t.progression = {0, 0, 5, 4};
      t.lead = Waveform::Pulse25;
      t.bass = Waveform::Saw;
      t.arpeggio = true;
      t.leadRhythm = {0.25f};
      t.bassRhythm = {0.5f};
      t.kick = "x...x...x...x...";
      t.hat = "..x...x...x...x.";
      t.seed = 53;
      break;
  }
  return t;
}

// FromRecipe accepts only names in this list, and MakeRecipe must have a branch for each of them:
// its job reads the resulting clip without a null check. Add a recipe in both places.
const std::vector<std::string_view>& AudioSynth::Recipes() {
  static const std::vector<std::string_view> names = {
      "blip-confirm", "blip-back", "blip-swipe", "menu-music", "radio-1", "radio-2",
      "radio-3",      "radio-4",   "radio-5",    "engine-hum", "siren",   "gunshot",
      "punch",        "chime",     "fanfare",    "glass",      "door"};
  return names;
}

namespace {
// The recipe's clip, made here and now; null for an unknown recipe.
std::shared_ptr<AudioClip> MakeRecipe(std::string_view recipe, std::string name) {
  if (recipe == "blip-confirm")
    return AudioSynth::Sweep(std::move(name), Waveform::Square, 660, 990, 0.08f, 0.5f);
  if (recipe == "blip-back")
    return AudioSynth::Sweep(std::move(name), Waveform::Triangle, 520, 330, 0.09f, 0.6f);
  if (recipe == "blip-swipe")
    return AudioSynth::Sweep(std::move(name), Waveform::Sine, 400, 1200, 0.12f, 0.5f);
  if (recipe == "menu-music") return AudioSynth::Tune(std::move(name), AudioSynth::MenuMusicScore());
  // The last character picks the song: "radio-3" gives index 2. The length test keeps out names
  // such as "radio-10".
  if (recipe.size() == 7 && recipe.substr(0, 6) == "radio-" && recipe[6] >= '1' && recipe[6] <= '5')
    return AudioSynth::Tune(std::move(name), AudioSynth::RadioSongScore(recipe[6] - '1'));
  if (recipe == "engine-hum") return EngineHum(std::move(name));
  if (recipe == "siren") return Siren(std::move(name));
  if (recipe == "gunshot") return Hit(std::move(name), 0.45, 0.06, 0.85f, 180, 60, 0.9f, 29);
  if (recipe == "punch") return Hit(std::move(name), 0.18, 0.03, 0.25f, 120, 50, 1.2f, 31);
  if (recipe == "door") return Hit(std::move(name), 0.3, 0.05, 0.15f, 90, 55, 1.0f, 43);
  if (recipe == "glass") return Glass(std::move(name));
  if (recipe == "chime")
    return Phrase(std::move(name), Waveform::Sine, {{84, 0, 0.7}, {88, 0.1, 0.7}, {91, 0.2, 0.8}}, 0.25,
                  0.7f);
  // Each short note stops 10 ms before the next starts, which keeps them separate; decay 0 means
  // no exponential fall, so the final note holds.
  if (recipe == "fanfare")
    return Phrase(std::move(name), Waveform::Square,
                  {{67, 0, 0.14}, {72, 0.15, 0.14}, {76, 0.3, 0.14}, {79, 0.45, 0.14}, {84, 0.6, 0.6}}, 0,
                  0.6f);
  return nullptr;
}
}  // namespace

// The name is checked on the caller's thread, so a bad recipe is logged and returns null at once
// instead of failing later in the background job.
std::shared_ptr<AudioClip> AudioSynth::FromRecipe(std::string_view recipe, std::string name) {
  const auto& known = Recipes();
  if (std::find(known.begin(), known.end(), recipe) == known.end()) {
    Log::Error("no sound recipe named {}", recipe);
    return nullptr;
  }
  // Scenes ask for their sounds while they are built, long before anything plays them; a song
  // takes tens of milliseconds, so every recipe is made off the main thread.
  return MadeInBackground(std::move(name), [recipe = std::string(recipe)] {
    // The job owns a copy of the recipe text because the caller's view may be gone when it runs.
    // MakeRecipe has to produce its samples directly: a clip queued from inside this job would
    // wait behind it on the single worker thread.
    const std::shared_ptr<AudioClip> clip = MakeRecipe(recipe, recipe);
    return std::vector<float>(clip->samples().begin(), clip->samples().end());
  });
}

}  // namespace engine
