// AudioSource on the null mixer: positions follow the frame's real time, so every case is exact
// on the harness's virtual clock.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// Two milliseconds, which is two samples at the default rate of 1000.
constexpr float kNear = 2e-3f;

// A constant level is easy to read back from the mix: its peak is level × every gain on the way.
std::shared_ptr<AudioClip> Level(float seconds, float level = 0.5f, int rate = 1000) {
  // Half a second at the default rate makes 500 samples, all equal.
  return std::make_shared<AudioClip>("level", rate, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * rate), level));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The source is added to a live object before it has a clip, so it stays silent until a test
  // calls Play.
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "speaker") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }
  Harness h;
  // Must stay below h, because members are built in order and this one uses its engine. The
  // reference cast throws if the installed mixer is not the null one.
  NullAudioMixer& mixer = dynamic_cast<NullAudioMixer&>(InstallAudio(h.engine(), AudioOutput::Silent));
};

// One row sets up a source, lets real time pass and states where playback should be. A source that
// has ended reports time 0.
struct PlaybackCase {
  const char* name;
  float length;
  bool loop;
  float pitch;
  float timeScale;
  double seconds;  // of real time after Play
  bool playing;
  float time;
};

TEST_F(AudioSourceTest, PositionFollowsRealTimePitchAndLoop) {
  // Position is real seconds times pitch, wrapped by the length for loops: 2.5 s into a 1 s loop
  // is 0.5, and 0.4 s at pitch 2 is 0.8. The time scale must not enter into it.
  const PlaybackCase cases[] = {
      {"halfway", 1.0f, false, 1, 1, 0.5, true, 0.5f},
      {"ended after its length", 1.0f, false, 1, 1, 1.1, false, 0.0f},
      {"loop wraps", 1.0f, true, 1, 1, 2.5, true, 0.5f},
      {"double pitch runs twice as fast", 1.0f, false, 2, 1, 0.4, true, 0.8f},
      {"double pitch ends at half the length", 1.0f, false, 2, 1, 0.6, false, 0.0f},
      {"game speed 0 does not stop audio", 1.0f, false, 1, 0, 0.75, true, 0.75f},
      {"fast game speed does not hurry audio", 2.0f, false, 1, 4, 1.0, true, 1.0f},
      {"a clip of another rate keeps its length", 0.3f, false, 1, 1, 0.25, true, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.SetTimeScale(c.timeScale);
    // Only the 0.3 s clip is made at 44100 samples a second, to show that length is counted in
    // seconds and not in samples.
    AudioSource* s = MakeSource(Level(c.length, 0.5f, c.length < 0.5f ? 44100 : 1000));
    s->SetLoop(c.loop);
    s->SetPitch(c.pitch);
    s->Play();
    // Checked before any step: Play takes effect at once, not on the next frame.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    h.StepSeconds(c.seconds);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, kNear);
    DestroyImmediate(&s->gameObject());
  }
  h.SetTimeScale(1);
}

// The global pause differs from a source's own Pause: isPlaying stays true while the position
// stands still and the mix is silent.
TEST_F(AudioSourceTest, GlobalPauseFreezesPositionsAndKeepsStates) {
  AudioSource* music = MakeSource(Level(2.0f));
  AudioSource* late = MakeSource(Level(2.0f), "late");
  music->Play();
  h.StepSeconds(0.25);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  late->Play();  // during the pause: starts paused
  h.StepSeconds(1.0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(late->isPlaying());
  EXPECT_NEAR(music->time(), 0.25f, kNear);
  EXPECT_FLOAT_EQ(late->time(), 0.0f);
  EXPECT_EQ(mixer.lastPeak(), 0.0f);

  AudioListener::SetPause(false);
  h.StepSeconds(0.25);
  // The paused second is not counted: 0.25 s before and 0.25 s after make 0.5, while the late
  // source has only the second part.
  EXPECT_NEAR(music->time(), 0.5f, kNear);
  EXPECT_NEAR(late->time(), 0.25f, kNear);
  EXPECT_NEAR(mixer.lastPeak(), 1.0f, kNear);  // two clips at 0.5
}

// Walks one source through its states in order, each step relying on the position left by the one
// before. Here isPlaying is false while paused, but the time is kept; Stop sets it back to 0.
TEST_F(AudioSourceTest, PauseUnPauseStopAndRestart) {
  AudioSource* s = MakeSource(Level(2.0f));
  s->Pause();  // nothing plays: nothing happens
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  h.StepSeconds(0.5);
  s->Pause();
  h.StepSeconds(0.5);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, kNear);
  s->UnPause();
  h.StepSeconds(0.25);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.75f, kNear);

  s->Play();  // restarts from the beginning
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  h.StepSeconds(0.5);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);

  s->SetTime(1.5f);  // while stopped: where the next Play starts
  s->Play();
  h.StepSeconds(0.25);
  EXPECT_NEAR(s->time(), 1.75f, kNear);
  s->SetTime(0.1f);  // while playing: a seek
  EXPECT_NEAR(s->time(), 0.1f, kNear);

  s->SetClip(Level(1.0f));  // another clip stops the old one
  EXPECT_FALSE(s->isPlaying());
  // Counting voices shows that the old clip has left the mixer too, not just that the source
  // reports it stopped.
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

struct GainCase {
  const char* name;
  float volume;
  bool mute;
  float listenerVolume;
  float peak;
};

// The peak is the clip's level 0.5 times the volume, held to at most 1, times the listener's
// volume: both at a half give 0.125.
TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeScaleTheMix) {
  const GainCase cases[] = {
      {"full", 1.0f, false, 1.0f, 0.5f},
      {"half volume", 0.5f, false, 1.0f, 0.25f},
      {"listener half", 1.0f, false, 0.5f, 0.25f},
      {"both halves", 0.5f, false, 0.5f, 0.125f},
      {"volume above 1 is 1", 3.0f, false, 1.0f, 0.5f},
      {"muted", 1.0f, true, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* s = MakeSource(Level(1.0f));
    s->Play();
    h.Step();
    s->SetVolume(c.volume);  // changes apply to what already plays
    s->SetMute(c.mute);
    // The listener's volume is shared by all sources, so each case sets it again.
    AudioListener::SetVolume(c.listenerVolume);
    h.Step();
    EXPECT_NEAR(mixer.lastPeak(), c.peak, 1e-4f);
    EXPECT_TRUE(s->isPlaying());  // a muted source still runs
    // One step ran before the change and one after it. Two frames on the clock show that changing
    // the gains did not restart the clip.
    EXPECT_NEAR(s->time(), 2.0f / 60.0f, kNear);
    DestroyImmediate(&s->gameObject());
  }
}

// Follows one-shots through the mix and the voice count, as isPlaying speaks only for the source's
// own clip.
TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithIt) {
  AudioSource* s = MakeSource(Level(2.0f, 0.25f));
  s->PlayOneShot(Level(0.5f, 0.5f), 0.5f);
  h.Step();
  EXPECT_FALSE(s->isPlaying());  // the one-shot is not the source's clip
  EXPECT_NEAR(mixer.lastPeak(), 0.25f, 1e-4f);
  s->Play();
  s->PlayOneShot(Level(0.5f, 0.5f));
  h.Step();
  // The clip at 0.25, the first one-shot at 0.5 × 0.5 and the second at full 0.5 add up to 1.0.
  EXPECT_NEAR(mixer.lastPeak(), 0.25f + 0.25f + 0.5f, 1e-4f);
  h.StepSeconds(0.6);  // both one-shots ran out; the clip goes on
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_TRUE(s->isPlaying());
  s->PlayOneShot(Level(0.5f));
  // Stop ends the one-shot along with the clip, so no voice is left.
  s->Stop();
  EXPECT_EQ(mixer.voiceCount(), 0u);

  LogCapture log;
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.HasFragment("was given no clip"));
}

TEST_F(AudioSourceTest, SourcesStopWhenSwitchedOffOrDestroyed) {
  struct Case {
    const char* name;
    // Plain function pointers are enough, because these lambdas capture nothing.
    void (*switchOff)(AudioSource&);
  };
  const Case cases[] = {
      {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"object deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
      {"parent deactivated", [](AudioSource& s) { s.transform().parent()->gameObject().SetActive(false); }},
      {"object destroyed", [](AudioSource& s) { Destroy(&s.gameObject()); }},
      {"parent destroyed", [](AudioSource& s) { Destroy(&s.transform().parent()->gameObject()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> parent(GameObject::Create("car"));
    auto* s = GameObject::Create("radio", &parent->transform())->AddComponent<AudioSource>();
    s->SetClip(Level(5.0f));
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(Level(5.0f));
    h.Step();
    // The looping clip and the one-shot are one voice each. Both last 5 s, so neither can run out
    // by itself before the check.
    ASSERT_EQ(mixer.voiceCount(), 2u);
    // Two cases destroy the object, after which s would dangle. The Ref can be tested for that, so
    // only it is used after the step.
    Ref<AudioSource> ref(s);
    c.switchOff(*s);
    h.Step();
    EXPECT_EQ(mixer.voiceCount(), 0u);
    if (ref) {
      EXPECT_FALSE(ref->isPlaying());
    }
    // The parent is already gone in the last case; in the others it is removed here, so no source
    // is left for the next case.
    if (parent) DestroyImmediate(parent.get());
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeWhenEnabledWithAClip) {
  h.RegisterScene("MainMenu", [] {
    auto* s = GameObject::Create("menu music")->AddComponent<AudioSource>();
    // The clip is set while the scene is still being built, so it is there when the source wakes
    // and the source starts without a call to Play.
    s->SetClip(Level(3.0f));
  });
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  auto* music = h.Find("menu music")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());

  // Added to a live object first and given its clip after: it waits for Play.
  AudioSource* added = MakeSource(Level(3.0f), "added");
  EXPECT_FALSE(added->isPlaying());
  added->SetEnabled(false);
  added->SetEnabled(true);  // enabled again with a clip: plays
  EXPECT_TRUE(added->isPlaying());
  // With this off, switching the object off stops the sound and switching it on again does not
  // bring it back.
  added->SetPlayOnAwake(false);
  added->gameObject().SetActive(false);
  added->gameObject().SetActive(true);
  EXPECT_FALSE(added->isPlaying());

  LogCapture log;
  added->SetEnabled(false);
  added->Play();
  EXPECT_FALSE(added->isPlaying());
  EXPECT_TRUE(log.HasFragment("is disabled and cannot play"));
}

// Leaves out the fixture because that installs a mixer. Here none may exist until Play needs one,
// and asking for the pause state must work without it.
TEST(AudioWithoutMixerTest, FirstSoundInstallsTheNullMixer) {
  Harness h;
  ASSERT_EQ(AudioMixer::Find(), nullptr);
  EXPECT_FALSE(AudioListener::pause());
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->SetClip(Level(0.5f));
  s->Play();
  ASSERT_NE(dynamic_cast<NullAudioMixer*>(AudioMixer::Find()), nullptr);
  h.StepSeconds(0.25);
  EXPECT_TRUE(s->isPlaying());
  // 0.75 s in all, past the end of the 0.5 s clip.
  h.StepSeconds(0.5);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
