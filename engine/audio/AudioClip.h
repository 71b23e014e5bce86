#pragma once
// A sound in memory: interleaved float samples in [-1, 1], mono or stereo, at its own sample rate.
// Clips are immutable once made and shared by every source that plays them.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // `channels` is 1 or 2 (anything else is taken as mono); a trailing partial frame is dropped.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames, i.e. samples per channel.
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
  std::span<const float> samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
