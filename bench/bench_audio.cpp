// Audio: what the mixer costs per playing voice (one device buffer of 1024 frames), and how long
// the synthesised songs take at start-up.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioMixer.h"

using namespace engine;

namespace {

void BM_MixVoices(benchmark::State& state) {
  NullAudioMixer mixer;
  auto song = AudioSynth::FromRecipe("radio-1", "song");
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    VoiceStart v;
    v.clip = song;
    v.owner = static_cast<uint64_t>(i + 1);
    v.settings.loop = true;
    v.settings.volume = 0.1f;
    v.settings.pitch = 0.8f + 0.01f * static_cast<float>(i);  // every voice resamples
    mixer.Start(v);
  }
  std::vector<float> buffer(1024 * AudioMixer::kChannels);
  for (auto _ : state) {
    mixer.Render(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthesiseRadioSong(benchmark::State& state) {
  const TuneScore score = AudioSynth::RadioSongScore(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AudioSynth::Tune("song", score));
}
BENCHMARK(BM_SynthesiseRadioSong)->DenseRange(0, AudioSynth::kRadioSongs - 1)->Unit(benchmark::kMillisecond);

}  // namespace
