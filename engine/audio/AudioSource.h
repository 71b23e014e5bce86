#pragma once
// A player of clips on a game object. Settings may change while it plays and apply at once.
// The position (`time`, `isPlaying`) comes from the mixer, so it runs on real time, freezes under
// the global pause (AudioListener) and is truthful headless too.
//
//   auto* s = go->AddComponent<AudioSource>();
//   s->SetClip(clip);
//   s->SetLoop(true);
//   s->Play();
//
// Disabling the source, deactivating or destroying its object stops it. With playOnAwake (on by
// default) the source plays its clip each time it becomes enabled with a clip set: a source set up
// by a builder plays when its scene wakes, one added to a live object before SetClip does not.

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A different clip stops the one that plays; the new one waits for Play.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return settings_.volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);  // clamped to 0..3
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool mute() const { return settings_.mute; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the clip from the beginning (or from a time set while stopped), also when it already
  // plays. During the global pause it starts paused and sounds when the pause ends.
  void Play();
  // Stops the clip and every one-shot of this source; time goes back to 0.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays `clip` once beside the main clip, at volume × volumeScale; Stop ends it too.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  // The main clip is under way: started, not stopped, not paused by Pause, not run to its end.
  // The global pause does not change it.
  bool isPlaying() const;
  // Position in the main clip in seconds.
  float time() const;
  void SetTime(float seconds);

 private:
  bool CanPlay(const char* what) const;
  void ApplySettings();

  std::shared_ptr<const AudioClip> clip_;
  VoiceSettings settings_;
  bool playOnAwake_ = true;
  VoiceId voice_ = 0;
  float startTime_ = 0;  // set while stopped, used by the next Play
};

}  // namespace engine
