#pragma once
// The mixer of headless runs: every frame it mixes that frame's real (unscaled) time into a buffer
// nobody hears, so play positions, ends and loops behave as they would through a speaker and the
// virtual clock keeps them deterministic.

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudioMixer : public AudioMixer {
 public:
  void OnInput() override;
  // Loudest sample of the last frame's mix, for tests that listen.
  float lastPeak() const { return peak_; }

 private:
  double carry_ = 0;  // fractions of an output frame left over from earlier frames
  std::vector<float> scratch_;
  float peak_ = 0;
};

}  // namespace engine
