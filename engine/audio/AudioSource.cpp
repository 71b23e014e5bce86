/*
 * Gives a game object control over voices that live in the mixer. The main clip is tracked by
 * voice_, while one-shots are reached only through the source's instance id as owner. Calls on the
 * owner therefore affect both, and calls on voice_ just the main clip. Settings are kept here too,
 * so they can be changed before anything plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again does not interrupt it.
  if (clip == clip_) return;
  // Only the main voice stops here; one-shots carry their own clips and play on.
  if (AudioMixer* m = AudioMixer::Find(); m && voice_) m->Stop(voice_);
  voice_ = 0;
  startTime_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  settings_.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
  ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  ApplySettings();
}

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  ApplySettings();
}

void AudioSource::ApplySettings() {
  // Find rather than Get: with no mixer there are no voices to update, and the next start passes
  // settings_ along anyway.
  if (AudioMixer* m = AudioMixer::Find()) m->ApplyToOwner(GetInstanceID(), settings_);
}

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning("{}: audio source on {} is disabled and cannot play", what, name());
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    Log::Warning("Play: audio source on {} has no clip", name());
    return;
  }
  AudioMixer& m = AudioMixer::Get();
  // A restart replaces the main voice, so one source never layers its own clip; running one-shots
  // are untouched.
  if (voice_) m.Stop(voice_);
  VoiceStart start;
  start.clip = clip_;
  start.owner = GetInstanceID();
  start.settings = settings_;
  start.startSeconds = startTime_;
  voice_ = m.Start(std::move(start));
  // The chosen start time serves one Play; the next begins at 0 unless it is set again.
  startTime_ = 0;
}

void AudioSource::Stop() {
  if (AudioMixer* m = AudioMixer::Find()) m->StopOwner(GetInstanceID());
  voice_ = 0;
  startTime_ = 0;
}

void AudioSource::Pause() {
  // Marks the voices that exist now. A Play or PlayOneShot made afterwards starts unpaused.
  if (AudioMixer* m = AudioMixer::Find()) m->SetOwnerPaused(GetInstanceID(), true);
}

void AudioSource::UnPause() {
  if (AudioMixer* m = AudioMixer::Find()) m->SetOwnerPaused(GetInstanceID(), false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("PlayOneShot: audio source on {} was given no clip", name());
    return;
  }
  VoiceStart start;
  start.clip = std::move(clip);
  start.owner = GetInstanceID();
  start.settings = settings_;
  start.scale = volumeScale;
  start.oneShot = true;
  // The returned id is dropped, so isPlaying and time describe the main clip alone.
  AudioMixer::Get().Start(std::move(start));
}

bool AudioSource::isPlaying() const {
  AudioMixer* m = voice_ ? AudioMixer::Find() : nullptr;
  if (!m) return false;
  const auto status = m->Status(voice_);
  // voice_ keeps its id after the clip runs out, so a voice that has ended or is already freed
  // must both count as not playing.
  return status && !status->ended && !status->paused;
}

float AudioSource::time() const {
  AudioMixer* m = voice_ ? AudioMixer::Find() : nullptr;
  if (!m) return startTime_;
  const auto status = m->Status(voice_);
  return status ? static_cast<float>(status->seconds) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  seconds = std::max(seconds, 0.0f);
  AudioMixer* m = voice_ ? AudioMixer::Find() : nullptr;
  if (m && m->Status(voice_)) {
    m->Seek(voice_, seconds);
  } else {
    startTime_ = clip_ ? std::min(seconds, clip_->length()) : 0.0f;
  }
}

}  // namespace engine
