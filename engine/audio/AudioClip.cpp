/*
 * Holds sound samples that are either given at once or collected from a future on first read. Both
 * kinds pass through Settle, so readers see whole frames of finite values in range.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
  if (sampleRate_ <= 0) {
    Log::Error("audio clip {} has sample rate {}; using 44100", name_, sampleRate);
    sampleRate_ = 44100;
  }
  Settle();
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::future<std::vector<float>> pending)
    : AudioClip(std::move(name), sampleRate, channels, std::vector<float>{}) {
  pending_ = std::move(pending);
}

const std::vector<float>& AudioClip::Samples() const {
  // Threads that arrive during the first read block here until it has settled the samples; later
  // reads pass straight through.
  std::call_once(settled_, [this] {
    if (!pending_.valid()) return;
    try {
      samples_ = pending_.get();
    } catch (const std::exception& e) {
      Log::Error("audio clip {} could not be made: {}", name_, e.what());
    }
    Settle();
  });
  return samples_;
}

void AudioClip::Settle() const {
  // Five stereo samples become four, so frame arithmetic never meets half a frame.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace engine
