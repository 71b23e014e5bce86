/*
 * Tests the queue that carries work to the main thread, first alone on a hand-set clock and then
 * as the engine runs it. Posters, which may be used from other threads, add tasks and timers; a
 * drain runs the waiting tasks, then the timers that are due, and returns how many it took.
 * Posters may outlive the queue, and their posts then report false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/MainThreadQueueSystem.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

TEST(MainThreadQueueTest, PostedTasksRunInOrderThenDueTimersEarliestFirst) {
  LogCapture log;
  double now = 10;
  MainThreadQueue queue([&] { return now; });
  std::vector<std::string> ran;
  auto poster = queue.poster();
  queue.PostAfter(0.5, [&] { ran.emplace_back("t0.5"); });
  queue.PostAfter(0.2, [&] { ran.emplace_back("t0.2a"); });
  queue.PostAfter(0.2, [&] { ran.emplace_back("t0.2b"); });
  queue.PostAfter(-1, [&] { ran.emplace_back("t-1"); });
  // Joining before going on fixes the order p0, p1, p2 ahead of the later posts and keeps the two
  // threads from touching ran together.
  std::thread([&] {
    for (int i = 0; i < 3; ++i) poster.Post([&ran, i] { ran.push_back("p" + std::to_string(i)); });
  }).join();
  poster.Post([] { throw std::runtime_error("task broke"); }, "tests");
  // Work asked for while draining waits for the next drain, even with no delay.
  poster.Post([&] {
    poster.Post([&] { ran.emplace_back("nested"); });
    poster.PostAfter(0, [&] { ran.emplace_back("nested timer"); });
  });

  // Six are taken: p0 to p2, the task that throws, the task that posts the nested work, and the
  // timer at -1, which is already due. A failed task still counts.
  EXPECT_EQ(queue.Drain(), 6);
  EXPECT_EQ(ran, (std::vector<std::string>{"p0", "p1", "p2", "t-1"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "main-thread task of tests failed: task broke"));
  now = 10.2;
  // Four again: the nested task, the nested timer due at 10, and the two timers due at 10 + 0.2,
  // which keep their posting order.
  EXPECT_EQ(queue.Drain(), 4);
  EXPECT_EQ(ran,
            (std::vector<std::string>{"p0", "p1", "p2", "t-1", "nested", "nested timer", "t0.2a", "t0.2b"}));
  EXPECT_EQ(queue.pendingCount(), 1);
  // The argument stands in for the clock: the last timer is due at 10 + 0.5, so 10.49 is too early
  // and 10.5 is enough.
  EXPECT_EQ(queue.Drain(10.49), 0);
  EXPECT_EQ(queue.Drain(10.5), 1);
  EXPECT_EQ(ran.back(), "t0.5");
}

TEST(MainThreadQueueTest, PostsAfterTheQueueIsGoneAreDroppedAndPendingOnesFreed) {
  MainThreadQueue::Poster poster;
  EXPECT_FALSE(poster.Post([] {}));
  auto alive = std::make_shared<int>(0);
  {
    MainThreadQueue queue([] { return 0.0; });
    poster = queue.poster();
    EXPECT_TRUE(poster.Post([alive] {}));
    EXPECT_TRUE(poster.PostAfter(1, [alive] {}));
    // One reference is held here and one by each of the two pending closures.
    EXPECT_EQ(alive.use_count(), 3);
  }
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_FALSE(poster.Post([] {}));
  EXPECT_FALSE(poster.PostAfter(0, [] {}));
}

TEST(MainThreadQueueTest, TheEnginesQueueDrainsOncePerFrameOnRealTimeWhileTheGameIsPaused) {
  Harness h;
  MainThreadQueue& queue = MainThreadQueueSystem::Get();
  EXPECT_EQ(&MainThreadQueueSystem::Get(), &queue) << "installed once";
  int posted = 0, timed = 0;
  queue.Post([&] { ++posted; });
  queue.PostAfter(0.5, [&] { ++timed; });
  EXPECT_EQ(posted, 0);
  // A timer on scaled game time would stand still from here on, yet the one above must still fire
  // once 0.5 real seconds have passed.
  Time::SetTimeScale(0);
  h.Step();
  EXPECT_EQ(posted, 1);
  h.StepSeconds(0.45);
  EXPECT_EQ(timed, 0);
  h.StepSeconds(0.1);
  EXPECT_EQ(timed, 1);
  Time::SetTimeScale(1);
}

}  // namespace
