#include "engine/audio/NullAudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
// A long frame (a test stepping whole seconds) is mixed in pieces of this many frames.
constexpr size_t kChunkFrames = 4096;
}  // namespace

void NullAudioMixer::OnInput() {
  const double wanted = static_cast<double>(Time::unscaledDeltaTime()) * kSampleRate + carry_;
  auto frames = static_cast<size_t>(std::floor(wanted));
  carry_ = wanted - static_cast<double>(frames);
  scratch_.resize(kChunkFrames * kChannels);
  peak_ = 0;
  while (frames > 0) {
    const size_t n = std::min(frames, kChunkFrames);
    std::span<float> block(scratch_.data(), n * kChannels);
    Render(block);
    for (float s : block) peak_ = std::max(peak_, std::abs(s));
    frames -= n;
  }
  AudioMixer::OnInput();
}

}  // namespace engine
