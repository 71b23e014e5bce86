#include <gtest/gtest.h>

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

}  // namespace
