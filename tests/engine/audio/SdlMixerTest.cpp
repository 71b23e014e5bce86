// The device mixer through SDL's dummy driver, which runs the audio callback at real-time pace
// without a sound card. Waits here are for the audio thread to get going, never measurements.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/SdlAudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(SdlMixerTest, DummyDeviceMixesPlaysThroughAndHonoursThePause) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Harness h;
  AudioMixer& mixer = InstallAudio(h.engine(), AudioOutput::Device);
  auto* device = dynamic_cast<SdlAudioMixer*>(&mixer);
  ASSERT_NE(device, nullptr) << h.log().Dump();
  EXPECT_EQ(device->driver(), "dummy");

  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->SetClip(AudioSynth::FromRecipe("blip-confirm", "click"));
  s->Play();
  // The position is the device's: the clip ends once the callback has mixed past it.
  ASSERT_TRUE(WaitFor([&] { return !s->isPlaying(); }));
  EXPECT_GE(mixer.framesRendered(), static_cast<uint64_t>(s->clip()->length() * AudioMixer::kSampleRate));
  h.Step();
  EXPECT_EQ(mixer.voiceCount(), 0u);

  s->SetClip(AudioSynth::FromRecipe("siren", "siren"));
  s->SetLoop(true);
  s->Play();
  ASSERT_TRUE(WaitFor([&] { return s->time() > 0.05f; }));
  AudioListener::SetPause(true);
  const float frozen = s->time();
  const uint64_t rendered = mixer.framesRendered();
  ASSERT_TRUE(WaitFor([&] { return mixer.framesRendered() > rendered + 4096; }));  // the callback runs on
  EXPECT_EQ(s->time(), frozen);
  EXPECT_TRUE(s->isPlaying());
  AudioListener::SetPause(false);
  EXPECT_TRUE(WaitFor([&] { return s->time() != frozen; }));
}

}  // namespace
