#pragma once
// A sound in memory: interleaved float samples in [-1, 1], mono or stereo, at its own sample rate.
// Clips are immutable once made and shared by every source that plays them. A clip can be handed
// out while its samples are still being made on a worker thread: the first read of its length or
// samples (from any thread) waits for them, so start-up need not.

#include <cstddef>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // `channels` is 1 or 2 (anything else is taken as mono); a trailing partial frame is dropped.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // The samples arrive through `pending`; a broken promise gives an empty clip.
  AudioClip(std::string name, int sampleRate, int channels, std::future<std::vector<float>> pending);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames, i.e. samples per channel.
  size_t frameCount() const { return Samples().size() / static_cast<size_t>(channels_); }
  float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
  std::span<const float> samples() const { return Samples(); }

 private:
  const std::vector<float>& Samples() const;
  void Settle() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::once_flag settled_;
  mutable std::future<std::vector<float>> pending_;
  mutable std::vector<float> samples_;
};

}  // namespace engine
