#pragma once
// The mixer: the voices that sound now, mixed to interleaved stereo float at kSampleRate. It owns
// every play position, so `isPlaying` and `time` of a source are what the listener hears. The
// device mixer (SdlAudioMixer) renders from the audio callback; the null mixer (NullAudioMixer)
// renders the frame's real time into a buffer nobody hears. Either way the same Render runs.
//
// Positions advance with real (unscaled) time: sound keeps going while game speed is 0, as it
// does in the engines the game's behaviours were written against. Only the global pause
// (AudioListener) freezes them.
//
// Main-thread API below; Render may run on the audio thread. One lock guards the voices.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

// What a source asks of its voices; re-applied whenever one of the source's settings changes.
struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0..3
  bool loop = false;
  bool mute = false;  // silent, but the position keeps moving
};

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  uint64_t owner = 0;  // the source's instance id; one owner may have several voices
  VoiceSettings settings;
  float scale = 1;       // one-shot volume scale on top of settings.volume
  bool oneShot = false;  // one-shots never loop
  double startSeconds = 0;
};

struct VoiceStatus {
  bool ended = false;  // a non-looping voice ran past its end; freed at the next frame
  bool paused = false;
  double seconds = 0;  // position in the clip
};

class AudioMixer : public EngineSystem {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  ~AudioMixer() override;
  // Before UI (200) so a click sound started this frame begins at position 0.
  int Priority() const override { return -500; }
  // Frees voices that ended, on the main thread, so clips are never released on the audio thread.
  void OnInput() override;

  // The running engine's mixer, or null.
  static AudioMixer* Find();
  // The same; an engine without one gets the null mixer, so headless runs stay truthful.
  static AudioMixer& Get();

  // --- Voices. ---
  VoiceId Start(VoiceStart start);
  void Stop(VoiceId id);
  void StopOwner(uint64_t owner);
  void SetOwnerPaused(uint64_t owner, bool paused);
  void ApplyToOwner(uint64_t owner, const VoiceSettings& settings);
  void Seek(VoiceId id, double seconds);
  // Empty once the voice was stopped or freed.
  std::optional<VoiceStatus> Status(VoiceId id) const;
  size_t voiceCount() const;

  // --- The listener. ---
  void SetPaused(bool paused);
  bool paused() const;
  void SetVolume(float volume);
  float volume() const;

  // Mixes the next out.size()/2 frames over silence and moves every voice on by as much; while
  // paused the output is silent and nothing moves.
  void Render(std::span<float> out);
  uint64_t framesRendered() const { return framesRendered_.load(std::memory_order_relaxed); }

 protected:
  AudioMixer() = default;

 private:
  struct Voice {
    VoiceId id;
    uint64_t owner;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    float scale;
    bool oneShot;
    bool paused = false;
    bool ended = false;
    double cursor = 0;  // in clip frames
  };
  static void MixVoice(Voice& v, std::span<float> out, float listenerVolume);
  Voice* FindVoice(VoiceId id);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  float volume_ = 1;
  std::atomic<uint64_t> framesRendered_{0};
};

}  // namespace engine
