#pragma once
// The synthesiser's building blocks, shared by AudioSynth.cpp and SynthRecipes.cpp. Internal to
// engine/audio. All work on mono float buffers at AudioSynth::kSampleRate.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/core/RandomStream.h"

namespace engine::synth_detail {

inline constexpr double kPi = 3.14159265358979323846;

float NoteFrequency(double midiNote);

// One sample of `wave` at `phase` (0..1) advancing `step` per sample (band-limited edges).
float Oscillator(Waveform wave, double phase, double step);

struct Envelope {
  double attack = 0.005;  // seconds to full level
  double release = 0.03;  // seconds of fade at the end of the note
  double decay = 0;       // > 0: exponential fall with this time constant after the attack
  double sustain = 1;     // level an ADSR-style note settles to (reached over 0.1 s)
};

// Adds a note of `seconds` starting at sample `start` (past the end is cut off).
void AddNote(std::span<float> out, size_t start, double seconds, float frequency, Waveform wave, float amp,
             const Envelope& env);
// A falling sine, the body of kicks, punches and thuds.
void AddThump(std::span<float> out, size_t start, float fromHz, float toHz, double seconds, float amp);
// Filtered noise fading with time constant `decay`; brightness 0..1; `highPass` keeps only the hiss.
void AddNoise(std::span<float> out, size_t start, double seconds, double decay, float brightness, float amp,
              RandomStream& noise, bool highPass = false);

size_t Samples(double seconds);
// Scales the buffer so its loudest sample is `peak`.
void Normalize(std::span<float> buffer, float peak);
// A mono clip whose samples `make` produces on the synthesiser's thread (SynthWorker.h);
// reading the clip waits for them.
std::shared_ptr<AudioClip> MadeInBackground(std::string name, std::function<std::vector<float>()> make);

}  // namespace engine::synth_detail
