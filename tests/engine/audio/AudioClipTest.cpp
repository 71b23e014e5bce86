/*
 * Checks clips whose samples are given at once against clips whose samples arrive later through a
 * future. Both must end up with the same cleaned samples, and a reader has to wait until they are
 * there. A broken promise must give an empty clip and a logged error, and background songs must
 * match ones built directly from their scores.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::vector<float> Copy(const AudioClip& c) { return {c.samples().begin(), c.samples().end()}; }

TEST(AudioClipTest, SamplesMadeElsewhereAreCleanedLikeOnesGivenAtOnce) {
  // Out-of-range, not-a-number and a half frame at the end, in a stereo clip.
  const std::vector<float> raw = {2.0f, std::nanf(""), -3.0f, 0.5f, 0.1f};
  const AudioClip eager("eager", 22050, 2, raw);

  std::promise<std::vector<float>> promise;
  const AudioClip later("later", 22050, 2, promise.get_future());
  // A reader on another thread waits for the samples instead of seeing a half-made clip.
  size_t seenByReader = 0;
  std::thread reader([&] { seenByReader = later.frameCount(); });
  promise.set_value(raw);
  reader.join();

  // 2 and -3 are clamped, NaN becomes 0, and the lone fifth sample is dropped because a stereo
  // frame needs two.
  EXPECT_EQ(Copy(eager), (std::vector<float>{1.0f, 0.0f, -1.0f, 0.5f}));
  EXPECT_EQ(Copy(later), Copy(eager));
  EXPECT_EQ(seenByReader, 2u);
  EXPECT_EQ(later.length(), eager.length());
}

TEST(AudioClipTest, SamplesThatNeverArriveGiveAnEmptyClipAndAnError) {
  LogCapture log;
  // The promise dies unfulfilled when the lambda returns, which leaves an exception in the future.
  auto clip = [] {
    std::promise<std::vector<float>> promise;
    return std::make_shared<AudioClip>("lost", 22050, 1, promise.get_future());
  }();
  EXPECT_EQ(clip->frameCount(), 0u);
  EXPECT_TRUE(clip->samples().empty());
  EXPECT_TRUE(log.HasFragment("audio clip lost could not be made"));
}

TEST(AudioClipTest, SongsMadeInTheBackgroundEqualTheTuneOfTheirScore) {
  struct Case {
    const char* recipe;
    TuneScore score;
  };
  // Recipe names count from 1, scores from 0.
  const Case cases[] = {{"menu-music", AudioSynth::MenuMusicScore()},
                        {"radio-1", AudioSynth::RadioSongScore(0)},
                        {"radio-5", AudioSynth::RadioSongScore(4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    auto background = AudioSynth::FromRecipe(c.recipe, "song");
    ASSERT_TRUE(background);
    EXPECT_EQ(Copy(*background), Copy(*AudioSynth::Tune("song", c.score)));
  }
}

}  // namespace
