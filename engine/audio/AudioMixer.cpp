/*
 * Keeps the list of voices and mixes them into stereo blocks. Control calls and Render take the
 * same mutex, so a voice's settings cannot change halfway through a block. Render only marks a
 * voice as ended; OnInput erases it later, which keeps the release of clips out of the mixing
 * path.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Non-finite values are tested first because clamp lets NaN through. A bad volume becomes silence,
// a bad pitch normal speed.
VoiceSettings Clamped(VoiceSettings s) {
  s.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
  s.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, 3.0f) : 1.0f;
  return s;
}
}  // namespace

AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<AudioMixer>() : nullptr;
}

// Find leaves the engine as it is and may return null; this one adds a null mixer when none is
// there, so later calls to either find the same one.
AudioMixer& AudioMixer::Get() {
  if (AudioMixer* m = Find()) return *m;
  return *Engine::Get().AddOwnedSystem(std::make_unique<NullAudioMixer>());
}

void AudioMixer::OnInput() {
  std::vector<std::shared_ptr<const AudioClip>> released;
  {
    std::lock_guard lock(mutex_);
    // A partition rather than a remove, because the ended voices must stay intact at the tail for
    // their clips to be moved out.
    auto ended =
        std::stable_partition(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; });
    for (auto it = ended; it != voices_.end(); ++it) released.push_back(std::move(it->clip));
    voices_.erase(ended, voices_.end());
  }
  // `released` goes here, outside the lock.
}

VoiceId AudioMixer::Start(VoiceStart start) {
  std::lock_guard lock(mutex_);
  Voice v{nextId_++,
          start.owner,
          std::move(start.clip),
          Clamped(start.settings),
          std::isfinite(start.scale) ? std::max(start.scale, 0.0f) : 0.0f,
          start.oneShot};
  if (v.oneShot) v.settings.loop = false;
  if (v.clip && std::isfinite(start.startSeconds) && start.startSeconds > 0) {
    v.cursor = std::min(start.startSeconds * v.clip->sampleRate(), static_cast<double>(v.clip->frameCount()));
  }
  // A voice with nothing to play is still added, already ended, so the caller gets a valid id and
  // Status reports the end until the next OnInput.
  if (!v.clip || v.clip->frameCount() == 0) v.ended = true;
  voices_.push_back(std::move(v));
  // Ids count up from 1, which leaves 0 free to mean no voice.
  return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::FindVoice(VoiceId id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void AudioMixer::Stop(VoiceId id) {
  // Declared before the lock, so it is destroyed after the lock is released and a last reference
  // to the clip is not freed while Render waits.
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  released = std::move(it->clip);
  voices_.erase(it);
}

void AudioMixer::StopOwner(uint64_t owner) {
  std::vector<std::shared_ptr<const AudioClip>> released;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    // The clips are moved out first, so the erase below destroys only empty pointers while the
    // lock is held.
    if (v.owner == owner) released.push_back(std::move(v.clip));
  }
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::SetOwnerPaused(uint64_t owner, bool paused) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.owner == owner) v.paused = paused;
  }
}

// Changes voices that already sound, one-shots included, but leaves their scale and position
// alone. The loop flag skips one-shots, which would otherwise start to repeat.
void AudioMixer::ApplyToOwner(uint64_t owner, const VoiceSettings& settings) {
  const VoiceSettings s = Clamped(settings);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.owner != owner) continue;
    v.settings.volume = s.volume;
    v.settings.pitch = s.pitch;
    v.settings.mute = s.mute;
    if (!v.oneShot) v.settings.loop = s.loop;
  }
}

void AudioMixer::Seek(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  Voice* v = FindVoice(id);
  // The ended test also protects the clip access below, since Start marks a voice without a clip
  // as ended.
  if (!v || v->ended || !std::isfinite(seconds)) return;
  const double frames = static_cast<double>(v->clip->frameCount());
  v->cursor = std::clamp(seconds * v->clip->sampleRate(), 0.0, frames);
  // A position at the very end has no frame to read: a loop goes back to the start, other voices
  // end.
  if (v->cursor >= frames) {
    if (v->settings.loop) {
      v->cursor = 0;
    } else {
      v->ended = true;
    }
  }
}

std::optional<VoiceStatus> AudioMixer::Status(VoiceId id) const {
  std::lock_guard lock(mutex_);
  for (const Voice& v : voices_) {
    if (v.id != id) continue;
    const double seconds = v.ended || !v.clip ? 0.0 : v.cursor / v.clip->sampleRate();
    return VoiceStatus{v.ended, v.paused, seconds};
  }
  return std::nullopt;
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void AudioMixer::SetVolume(float volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

// Voices are summed over silence, then limited: two at 0.8 add up to 1.6 and come out as 1. The
// frame counter advances during a pause as well, so it measures output, not what was heard.
void AudioMixer::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const size_t frames = out.size() / kChannels;
  {
    std::lock_guard lock(mutex_);
    if (!paused_) {
      for (Voice& v : voices_) {
        if (!v.ended && !v.paused) MixVoice(v, out.first(frames * kChannels), volume_);
      }
    }
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  framesRendered_.fetch_add(frames, std::memory_order_relaxed);
}

// Runs with the lock held, on a voice that has a non-empty clip. The step is in clip frames per
// output frame: a 44100 Hz clip at pitch 1 moves 44100 / 48000 = 0.91875 each time.
void AudioMixer::MixVoice(Voice& v, std::span<float> out, float listenerVolume) {
  const AudioClip& clip = *v.clip;
  const size_t n = clip.frameCount();
  const double length = static_cast<double>(n);
  const double step = static_cast<double>(clip.sampleRate()) / kSampleRate * v.settings.pitch;
  const size_t frames = out.size() / kChannels;
  const float gain = listenerVolume * v.settings.volume * v.scale * (v.settings.mute ? 0.0f : 1.0f);

  if (gain <= 0.0f) {
    // Nothing to hear: move the position on in one go.
    v.cursor += step * static_cast<double>(frames);
    if (v.cursor >= length) {
      if (v.settings.loop) {
        v.cursor = std::fmod(v.cursor, length);
      } else {
        v.ended = true;
      }
    }
    return;
  }

  const float* data = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  double pos = v.cursor;
  for (size_t i = 0; i < frames; ++i) {
    // Linear interpolation between neighbouring frames: position 10.25 takes three quarters of
    // frame 10 and one quarter of frame 11.
    const size_t i0 = static_cast<size_t>(pos);
    size_t i1 = i0 + 1;
    // After the last frame a loop blends toward the first one, which joins the seam; other voices
    // hold the last frame.
    if (i1 >= n) i1 = v.settings.loop ? 0 : n - 1;
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    float l, r;
    if (stereo) {
      l = data[2 * i0] + (data[2 * i1] - data[2 * i0]) * frac;
      r = data[2 * i0 + 1] + (data[2 * i1 + 1] - data[2 * i0 + 1]) * frac;
    } else {
      l = r = data[i0] + (data[i1] - data[i0]) * frac;
    }
    out[2 * i] += l * gain;
    out[2 * i + 1] += r * gain;
    pos += step;
    if (pos >= length) {
      if (!v.settings.loop) {
        v.ended = true;
        break;
      }
      // A step may be longer than a very short clip, so one subtraction might not be enough: in a
      // clip of 2 frames, position 4.5 wraps to 0.5.
      pos = std::fmod(pos, length);
    }
  }
  v.cursor = pos;
}

}  // namespace engine
