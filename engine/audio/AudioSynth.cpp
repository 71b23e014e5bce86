/*
 * Builds sounds by arithmetic in mono float buffers. Tone, Sweep and NoiseBurst each fill a buffer
 * with one sound, while Tune lays bass, lead and drum patterns over each other bar by bar. The Add
 * functions sum into the buffer without watching the total, so Finish must come last: it scales
 * the loudest sample to the wanted volume before the clip would clamp it. Random choices and noise
 * draw from streams seeded by the caller's seed.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthWorker.h"

namespace engine {

namespace synth_detail {

// Note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880 and 57 gives 220.
float NoteFrequency(double midiNote) {
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0));
}

namespace {
// Smooths the jump of a saw or pulse edge so high notes do not alias into whistles.
double PolyBlep(double t, double dt) {
  // Only the step on either side of the edge is changed. The correction runs from -1 up to 0 just
  // after the edge and from 0 up to 1 just before it; with dt 0.01 that touches phases below 0.01
  // and above 0.99.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Pulse(double phase, double step, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += PolyBlep(phase, step);
  // The falling edge sits at `width`, so the phase is shifted to bring that edge to 0, where
  // PolyBlep expects it: phase 0.25 with width 0.25 becomes 0. It is subtracted because this edge
  // goes down.
  v -= PolyBlep(std::fmod(phase + 1.0 - width, 1.0), step);
  return v;
}
}  // namespace

float Oscillator(Waveform wave, double phase, double step) {
  // Phase must lie in [0, 1), and step is the phase gained per sample. The saw subtracts its
  // correction because it drops at the wrap.
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * kPi * phase));
    case Waveform::Triangle: return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, step));
    case Waveform::Square: return static_cast<float>(Pulse(phase, step, 0.5));
    case Waveform::Pulse25: return static_cast<float>(Pulse(phase, step, 0.25) * 0.8);
  }
  return 0.0f;
}

size_t Samples(double seconds) {
  // Negative times count as 0, so the conversion to an unsigned count cannot wrap.
  return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * AudioSynth::kSampleRate));
}

void AddNote(std::span<float> out, size_t start, double seconds, float frequency, Waveform wave, float amp,
             const Envelope& env) {
  const size_t n = Samples(seconds);
  const double rate = AudioSynth::kSampleRate;
  const double step = frequency / rate;
  double phase = 0;
  // A note that runs past the buffer is cut off, so callers may place one near the end without
  // checking.
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double level = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
    // The shaping factors multiply, so decay and sustain can act together. Decay brings the level
    // down to about 37% after each env.decay seconds.
    if (env.decay > 0 && t > env.attack) level *= std::exp(-(t - env.attack) / env.decay);
    // The fall to the sustain level takes 0.1 s after the attack: with sustain 0.65, the factor is
    // 0.825 halfway through.
    if (env.sustain < 1 && t > env.attack)
      level *= 1.0 - (1.0 - env.sustain) * std::min(1.0, (t - env.attack) / 0.1);
    const double left = seconds - t;
    // The release lies inside the note's length, not after it, and reaches zero at its end.
    if (env.release > 0 && left < env.release) level *= std::max(0.0, left / env.release);
    out[start + i] += static_cast<float>(level) * amp * Oscillator(wave, phase, step);
    phase += step;
    // One subtraction is enough as long as the frequency stays below the sample rate.
    if (phase >= 1.0) phase -= 1.0;
  }
}

void AddThump(std::span<float> out, size_t start, float fromHz, float toHz, double seconds, float amp) {
  const size_t n = Samples(seconds);
  const double rate = AudioSynth::kSampleRate;
  double phase = 0;
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch drops exponentially, with a time constant of a quarter of the length. From 150 to
    // 45 Hz over 0.28 s, it has reached about 84 Hz after 0.07 s.
    const double f = toHz + (fromHz - toHz) * std::exp(-t / (seconds * 0.25));
    const double level = std::exp(-t / (seconds * 0.4)) * std::min(1.0, t / 0.002);
    out[start + i] += static_cast<float>(level * std::sin(2.0 * kPi * phase)) * amp;
    // Phase is accumulated instead of computed from t, so the changing frequency causes no jumps
    // in the wave.
    phase += f / rate;
  }
}

void AddNoise(std::span<float> out, size_t start, double seconds, double decay, float brightness, float amp,
              RandomStream& noise, bool highPass) {
  const size_t n = Samples(seconds);
  const double rate = AudioSynth::kSampleRate;
  // One-pole low-pass: brightness 1 lets everything through, 0 keeps only a low rumble.
  const float a = 0.02f + 0.98f * std::clamp(brightness, 0.0f, 1.0f);
  float low = 0;
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const float x = noise.Range(-1.0f, 1.0f);
    low += a * (x - low);
    const float v = highPass ? x - low : low;
    // The level starts at 0.2 and is full after 0.8 ms, which keeps the onset sharp. The floor on
    // decay prevents a division by zero.
    const double level = std::exp(-t / std::max(decay, 1e-4)) * std::min(1.0, t / 0.001 + 0.2);
    out[start + i] += v * static_cast<float>(level) * amp;
  }
}

void Normalize(std::span<float> buffer, float peak) {
  float loudest = 0;
  for (float s : buffer) loudest = std::max(loudest, std::abs(s));
  // Silence has no peak to scale by. Quiet buffers are raised as well as loud ones lowered: a peak
  // of 0.25 with a target of 0.5 doubles every sample.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : buffer) s *= k;
}

}  // namespace synth_detail

using namespace synth_detail;

namespace {
std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> samples, float volume) {
  Normalize(samples, std::clamp(volume, 0.0f, 1.0f));
  return std::make_shared<AudioClip>(std::move(name), AudioSynth::kSampleRate, 1, std::move(samples));
}

// Semitones above the tonic of scale degree `degree` (any integer; wraps into octaves).
int DegreeToSemitones(const std::vector<int>& scale, int degree) {
  const int n = static_cast<int>(scale.size());
  // Integer division rounds toward zero, so negative degrees are rounded down by hand. In a
  // seven-note major scale, degree -1 gives octave -1 and index 6, or 11 - 12 = -1 semitone;
  // degree 8 gives 2 + 12 = 14. The scale must not be empty.
  const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  return scale[static_cast<size_t>(degree - octave * n)] + 12 * octave;
}
}  // namespace

std::shared_ptr<AudioClip> AudioSynth::Tone(std::string name, Waveform wave, float frequency, float seconds,
                                            float volume) {
  std::vector<float> buf(Samples(seconds));
  Envelope env;
  // The fade takes a fifth of the tone, at most 50 ms: a 0.1 s tone fades over 20 ms.
  env.release = std::min(0.05, seconds * 0.2);
  AddNote(buf, 0, seconds, frequency, wave, 1.0f, env);
  return Finish(std::move(name), std::move(buf), volume);
}

std::shared_ptr<AudioClip> AudioSynth::Sweep(std::string name, Waveform wave, float from, float to,
                                             float seconds, float volume) {
  std::vector<float> buf(Samples(seconds));
  const double rate = kSampleRate;
  // The sweep moves by equal ratios, not equal hertz: 200 to 800 Hz passes 400 at the halfway
  // point. An end at or below zero has no usable ratio, so the pitch then stays at `from`.
  const double ratio = to > 0 && from > 0 ? static_cast<double>(to) / from : 1.0;
  double phase = 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = from * std::pow(ratio, t / seconds);
    const double left = seconds - t;
    // The smallest of the three wins: full level, a 4 ms rise, or a fade over the last 30 ms (30%
    // of the length for short sounds).
    const double level = std::min({1.0, t / 0.004, left / std::min(0.03, seconds * 0.3)});
    buf[i] = static_cast<float>(level) * Oscillator(wave, phase, f / rate);
    phase = std::fmod(phase + f / rate, 1.0);
  }
  return Finish(std::move(name), std::move(buf), volume);
}

std::shared_ptr<AudioClip> AudioSynth::NoiseBurst(std::string name, float seconds, float decay,
                                                  float brightness, float volume, uint32_t seed) {
  std::vector<float> buf(Samples(seconds));
  RandomStream noise(seed);
  AddNoise(buf, 0, seconds, decay, brightness, 1.0f, noise);
  return Finish(std::move(name), std::move(buf), volume);
}

std::shared_ptr<AudioClip> AudioSynth::Tune(std::string name, const TuneScore& tune) {
  // Empty lists get defaults, a major scale and a single chord, because the code below takes
  // remainders by their sizes.
  const std::vector<int> scale = tune.scale.empty() ? std::vector<int>{0, 2, 4, 5, 7, 9, 11} : tune.scale;
  const std::vector<int> progression = tune.progression.empty() ? std::vector<int>{0} : tune.progression;
  const int beats = std::max(tune.beatsPerBar, 1);
  // At 120 bpm a beat lasts 0.5 s, so a bar of four beats lasts 2 s.
  const double beat = 60.0 / std::clamp(tune.bpm, 20.0f, 400.0f);
  const double bar = beats * beat;
  std::vector<float> buf(Samples(bar * std::max(tune.bars, 1)));
  const int n = static_cast<int>(scale.size());
  RandomStream rng(tune.seed);
  // Drums draw from their own stream, so changing a drum pattern does not alter the melody.
  RandomStream drumNoise(tune.seed + 7);

  Envelope leadEnv;
  leadEnv.sustain = 0.65;
  Envelope bassEnv;
  bassEnv.release = 0.05;
  bassEnv.sustain = 0.8;

  // Each pattern walks its rhythm within the bar; a rhythm that does not fill the bar repeats.
  auto walk = [&](const std::vector<float>& rhythm, double barStart, auto&& note) {
    if (rhythm.empty()) return;
    double at = 0;
    // The small tolerance keeps rounding from adding a sliver of a note at the bar's end.
    for (size_t i = 0; at < beats - 1e-9; ++i) {
      // The minimum length guarantees progress; a zero in the rhythm would otherwise loop forever.
      // The last note is cut at the bar line: a rhythm of 1.5 in four beats plays 1.5, 1.5 and 1.
      const double len = std::max(0.125f, rhythm[i % rhythm.size()]);
      note(barStart + at * beat, std::min(len, beats - at) * beat, i);
      at += len;
    }
  };

  // Kept outside the bar loop, so each bar can open near the note where the last one left off.
  int degree = n;  // the melody starts on the tonic an octave up
  for (int b = 0; b < std::max(tune.bars, 1); ++b) {
    const int chord = progression[static_cast<size_t>(b) % progression.size()];
    const double barStart = b * bar;

    walk(tune.bassRhythm, barStart, [&](double start, double len, size_t i) {
      const int d = chord + (i % 2 == 1 ? 4 : 0);  // root, fifth, root, fifth
      const int midi = tune.rootNote - 24 + DegreeToSemitones(scale, d);
      AddNote(buf, Samples(start), len * 0.9, NoteFrequency(midi), tune.bass, 0.45f, bassEnv);
    });

    walk(tune.leadRhythm, barStart, [&](double start, double len, size_t i) {
      if (tune.arpeggio) {
        const int up[] = {0, 2, 4, n, n + 2, n, 4, 2};  // the triad up and down again
        degree = chord + up[i % 8];
      } else if (i == 0) {
        // Bars open on a chord tone near where the melody is, so the tune follows the chords.
        const int tones[] = {chord, chord + 2, chord + 4, chord + n, chord + n + 2, chord + n + 4};
        int best = tones[0];
        for (int t : tones) {
          // On a tie the earlier tone stays: with chord 3 in a seven-note scale and the melody at
          // 6, both 5 and 7 are one away, and 5 is chosen.
          if (std::abs(t - degree) < std::abs(best - degree)) best = t;
        }
        degree = best;
      } else {
        if (rng.Below(10) == 0) return;  // a breath now and then
        static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2, 0, 3};
        // Single steps appear twice in the table, so they come up more often than leaps. The clamp
        // keeps the line in range, degrees 3 to 16 for a seven-note scale.
        degree = std::clamp(degree + kSteps[rng.Below(8)], n / 2, 2 * n + 2);
      }
      const int midi = tune.rootNote + DegreeToSemitones(scale, degree);
      AddNote(buf, Samples(start), len * 0.85, NoteFrequency(midi), tune.lead, 0.32f, leadEnv);
    });

    auto drum = [&](const std::string& pattern, auto&& hit) {
      if (pattern.empty()) return;
      // The pattern is stretched over the bar whatever its length: 16 characters in a 2 s bar are
      // 0.125 s apart. Swing delays every second step, at 0.5 by 0.0625 s.
      const double stepLen = bar / static_cast<double>(pattern.size());
      for (size_t s = 0; s < pattern.size(); ++s) {
        if (pattern[s] != 'x') continue;
        const double late = (s % 2 == 1) ? std::clamp(tune.swing, 0.0f, 0.5f) * stepLen : 0.0;
        hit(Samples(barStart + s * stepLen + late));
      }
    };
    drum(tune.kick, [&](size_t at) { AddThump(buf, at, 150, 45, 0.28, 0.7f); });
    drum(tune.snare, [&](size_t at) {
      // A snare hit is a short noise burst over a quieter pitched thump.
      AddNoise(buf, at, 0.2, 0.07, 0.6f, 0.35f, drumNoise);
      AddThump(buf, at, 240, 180, 0.12, 0.2f);
    });
    drum(tune.hat, [&](size_t at) { AddNoise(buf, at, 0.06, 0.02, 1.0f, 0.22f, drumNoise, true); });
  }
  return Finish(std::move(name), std::move(buf), tune.volume);
}

// Finish is not involved here, so `make` has to return mono samples at the synth's rate and
// already at the wanted level; the clip clamps what goes beyond 1.
std::shared_ptr<AudioClip> synth_detail::MadeInBackground(std::string name,
                                                          std::function<std::vector<float>()> make) {
  return std::make_shared<AudioClip>(std::move(name), AudioSynth::kSampleRate, 1, MakeLater(std::move(make)));
}

}  // namespace engine
