/*
 * Checks which audio drivers are worth trying and what happens when no sound card is present. The
 * first test feeds driver lists to the chooser and compares the result, order included. The second
 * installs real device audio with no driver named in the environment, and expects a silent mixer
 * with a single warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDriverChoice.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

using Drivers = std::vector<std::string>;

TEST(AudioDriverChoiceTest, OnlyDriversThatCanPlayHereAreTried) {
  const Drivers sdl = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
  struct Case {
    const char* name;
    Drivers compiled;
    bool alsaOpens;
    Drivers expected;
  };
  const Case cases[] = {
      {"a sound card: SDL's order, without the drivers it uses only on request",
       sdl,
       true,
       {"pulseaudio", "alsa", "sndio", "pipewire", "dsp"}},
      {"no card: ALSA and sndio (which plays through it) are left out",
       sdl,
       false,
       {"pulseaudio", "pipewire", "dsp"}},
      {"nothing but ALSA, which does not open: nothing to try", {"alsa", "dummy"}, false, {}},
      {"a repeated name is tried once", {"pulseaudio", "pulseaudio"}, true, {"pulseaudio"}},
      {"no drivers at all", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AudioDriversToTry(c.compiled, c.alsaOpens), c.expected);
  }
  EXPECT_EQ(JoinDriverList(Drivers{"pulseaudio", "pipewire"}), "pulseaudio,pipewire");
  EXPECT_EQ(JoinDriverList(Drivers{}), "");
}

// Restores SDL_AUDIODRIVER as it was (other tests in this binary set it).
class NoDriverNamed {
 public:
  NoDriverNamed() {
    // Copied into a string before the variable is removed, since the pointer from getenv may not
    // stay valid after that.
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved_ = v;
    ::unsetenv("SDL_AUDIODRIVER");
  }
  ~NoDriverNamed() {
    // If the variable was not set at the start, it stays unset.
    if (saved_) ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
  }
  NoDriverNamed(const NoDriverNamed&) = delete;
  NoDriverNamed& operator=(const NoDriverNamed&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST(AudioDriverChoiceTest, WithoutASoundCardOneWarningAndTheNullMixer) {
  // Declared first so that it is destroyed last: the variable comes back only after the harness is
  // gone.
  NoDriverNamed env;
  if (AlsaDefaultOutputProblem().empty()) GTEST_SKIP() << "this machine has a sound card";
  Harness h;
  LogCapture log;
  // The ALSA library prints its complaints straight to stderr, where the log capture would not see
  // them.
  testing::internal::CaptureStderr();
  AudioMixer& mixer = InstallAudio(h.engine(), AudioOutput::Device);
  const std::string stderrText = testing::internal::GetCapturedStderr();

  // The pointer form of the cast gives null for another mixer, so the test fails cleanly without
  // an exception.
  EXPECT_NE(dynamic_cast<NullAudioMixer*>(&mixer), nullptr);
  EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
  ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.HasFragment("no audio device (ALSA: ")) << log.Dump();
  EXPECT_TRUE(log.HasFragment("the game runs silent"));
}

}  // namespace
