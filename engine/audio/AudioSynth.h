#pragma once
// Sounds made from numbers at start-up, so the game ships no audio files: tones, sweeps, noise
// bursts and short tunes (a lead, a bass and a drum kit over a chord progression), plus the
// ready-made sounds the game's data refers to by recipe name.
//
// Everything is deterministic: the same arguments give the same samples on every machine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

enum class Waveform { Sine, Square, Triangle, Saw, Pulse25 };

struct TuneScore {
  float bpm = 120;
  int rootNote = 60;  // MIDI note of the tonic in the lead's octave (60 = middle C); bass two octaves down
  std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};  // semitones of the mode above the tonic
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<int> progression = {0, 5, 3, 4};  // chord root per bar as a scale degree, cycled
  Waveform lead = Waveform::Square;
  Waveform bass = Waveform::Triangle;
  // Note lengths in beats, repeated every bar; they should fill the bar.
  std::vector<float> leadRhythm = {1, 1, 1, 1};
  std::vector<float> bassRhythm = {2, 2};
  bool arpeggio = false;  // the lead walks the chord up instead of a random melody
  // One character per step of a bar, 'x' = hit; an empty string leaves the drum out.
  std::string kick, snare, hat;
  float swing = 0;  // 0..0.5 of a step: how late every second step comes
  uint32_t seed = 1;
  float volume = 0.7f;  // peak of the finished tune
};

class AudioSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // One note with a short attack and release.
  static std::shared_ptr<AudioClip> Tone(std::string name, Waveform wave, float frequency, float seconds,
                                         float volume = 0.8f);
  // A glide from `from` to `to` Hz.
  static std::shared_ptr<AudioClip> Sweep(std::string name, Waveform wave, float from, float to,
                                          float seconds, float volume = 0.8f);
  // White noise fading with time constant `decay`; `brightness` 0..1 (0 dull thud, 1 hiss).
  static std::shared_ptr<AudioClip> NoiseBurst(std::string name, float seconds, float decay, float brightness,
                                               float volume = 0.8f, uint32_t seed = 1);
  static std::shared_ptr<AudioClip> Tune(std::string name, const TuneScore& tune);

  // --- Ready-made sounds. ---
  static TuneScore MenuMusicScore();
  // Five songs that differ in tempo, key, metre, waveforms and rhythm; index 0..4.
  static TuneScore RadioSongScore(int index);
  static constexpr int kRadioSongs = 5;

  // Recipes: "blip-confirm", "blip-back", "blip-swipe", "menu-music", "radio-1" to "radio-5",
  // "engine-hum", "siren", "gunshot", "punch", "chime", "fanfare", "glass", "door".
  // An unknown recipe logs an error and gives no clip.
  static std::shared_ptr<AudioClip> FromRecipe(std::string_view recipe, std::string name);
  static const std::vector<std::string_view>& Recipes();
};

}  // namespace engine
