/*
 * Checks the frame pacer without real waiting. Two tests cover the functions that decide:
 * NextFrameDeadline picks the moment to sleep until, and PacedFrameRate picks the rate, or 0 for
 * no sleeping. The other two run a FramePacer on a fake clock that moves only when a test adds
 * work or the pacer sleeps, so the results are the same on any machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

TEST(FramePacerTest, DeadlinesKeepTheRateAndRestartWhenFarBehind) {
  const PacerClock::time_point t0{};
  const auto period = 16ms;
  struct Case {
    const char* name;
    PacerClock::duration previous;
    PacerClock::duration now;
    PacerClock::duration expected;
  };
  // With a 16 ms period the next deadline is 100 + 16 = 116. At 131 the loop is 15 ms behind, less
  // than a period, and keeps 116 to catch up. At 133 it is 17 ms behind, so the count restarts
  // from now and the lost time is dropped.
  const Case cases[] = {
      {"on time: one period after the last deadline", 100ms, 101ms, 116ms},
      {"a late frame does not push the next one back", 100ms, 110ms, 116ms},
      {"less than a period behind: still catches up", 100ms, 131ms, 116ms},
      {"more than a period behind: restarts from now", 100ms, 133ms, 133ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NextFrameDeadline(t0 + c.previous, t0 + c.now, period), t0 + c.expected);
  }
}

TEST(FramePacerTest, SleepsOnlyWhenNothingElsePacesTheLoop) {
  struct Case {
    const char* name;
    bool vsync;
    int target;
    int expected;
  };
  // With vsync the target is ignored, since the buffer swap already waits. Without it, a target of
  // zero or less falls back to the default rate.
  const Case cases[] = {
      {"vsync paces the swap: no sleeping", true, 60, 0},
      {"vsync, no target", true, -1, 0},
      {"no vsync, no target: the default rate", false, -1, kDefaultFrameRate},
      {"no vsync, target 0 means none", false, 0, kDefaultFrameRate},
      {"no vsync: the game's target", false, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PacedFrameRate(c.vsync, c.target), c.expected);
  }
  EXPECT_EQ(kDefaultFrameRate, 60);
}

// A clock that moves only when the loop works or the pacer sleeps; each sleep overshoots by
// `oversleep`, as a real one does.
struct FakeTime {
  PacerClock::time_point now{};
  PacerClock::duration oversleep{};
  std::vector<PacerClock::time_point> sleeps;
  // Both functions hold a pointer to this object, so it must outlive the pacer and stay where it
  // is.
  PacerTime Source() {
    return {[this] { return now; },
            [this](PacerClock::time_point until) {
              sleeps.push_back(until);
              // The clock never runs backwards, even when asked to sleep until a moment already
              // past.
              now = std::max(now, until + oversleep);
            }};
  }
};

TEST(FramePacerTest, AFrameOfWorkAndASleepMakeThePeriodOnAverage) {
  struct Case {
    const char* name;
    int fps;
    PacerClock::duration work;
    PacerClock::duration oversleep;
    double expectedFps;
    bool sleeps;
  };
  // A deadline counts from the previous deadline, not from the moment of waking, so a late sleep
  // shortens the next one. Counting from the waking moment would add 0.3 ms to each 16.67 ms
  // period and give about 58.9 frames a second. Work of 25 ms already exceeds the period, so the
  // rate is 1000 / 25 = 40 with no sleep.
  const Case cases[] = {
      {"light frames, exact sleeps", 60, 2ms, 0ms, 60.0, true},
      {"light frames, every sleep 300 us late: still 60", 60, 2ms, 300us, 60.0, true},
      {"frames as long as the period", 50, 20ms, 0ms, 50.0, false},
      {"frames slower than the rate are not slowed further", 60, 25ms, 0ms, 40.0, false},
      {"unlimited", 0, 1ms, 0ms, 1000.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTime t;
    t.oversleep = c.oversleep;
    FramePacer pacer(t.Source());
    pacer.Wait(c.fps);  // the first call starts the count
    const PacerClock::time_point start = t.now;
    // The starting call may sleep as well, so only sleeps after it are counted.
    const size_t sleepsBefore = t.sleeps.size();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) {
      t.now += c.work;
      pacer.Wait(c.fps);
    }
    const double seconds = std::chrono::duration<double>(t.now - start).count();
    EXPECT_NEAR(kFrames / seconds, c.expectedFps, c.expectedFps * 1e-3);
    EXPECT_EQ(t.sleeps.size() > sleepsBefore, c.sleeps);
  }
}

TEST(FramePacerTest, ANewRateCountsFromTheFrameItWasSet) {
  FakeTime t;
  FramePacer pacer(t.Source());
  pacer.Wait(60);
  t.now += 1s;  // a long stall, e.g. a loading frame
  const PacerClock::time_point changed = t.now;
  // At an unchanged rate, a stall this long would restart the count from now with no sleep. A new
  // rate instead waits one full period, 1/30 s, from the moment of the change.
  pacer.Wait(30);
  ASSERT_EQ(t.sleeps.size(), 2u);
  // One new period after the change, not a deadline left over from the old rate.
  EXPECT_NEAR(std::chrono::duration<double>(t.sleeps.back() - changed).count(), 1.0 / 30, 1e-6);
}

}  // namespace
