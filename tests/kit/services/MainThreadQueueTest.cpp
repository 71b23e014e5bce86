/*
 * Shows how work posted from other threads reaches the main thread through kit::MainThreadQueue. A
 * Poster adds tasks, Drain runs those already waiting and returns their number, and the service
 * hub drains once per step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/harness/Harness.h"
#include "kit/services/MainThreadQueue.h"
#include "kit/services/ServiceHub.h"

namespace {

TEST(MainThreadQueueTest, TasksRunInOrderAtTheNextDrainAndAFailureStopsNoOther) {
  engine::Harness h;
  kit::MainThreadQueue queue;
  std::vector<int> ran;
  auto poster = queue.poster();
  // Joining before the next Post fixes the order: 0, 1 and 2 are queued ahead of everything below.
  std::thread([&] {
    for (int i = 0; i < 3; ++i) poster.Post([&ran, i] { ran.push_back(i); });
  }).join();
  poster.Post([] { throw std::runtime_error("task broke"); });
  // Posted while draining: waits for the next drain.
  poster.Post([&] { poster.Post([&] { ran.push_back(99); }); });
  poster.Post([&] { ran.push_back(3); });

  // Three pushes from the thread, the throwing task, the task that posts again and the push of 3
  // make six. The failed task counts too.
  EXPECT_EQ(queue.Drain(), 6);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(h.log().Has(engine::LogLevel::Error, "main-thread task failed: task broke"));
  EXPECT_EQ(queue.Drain(), 1);
  EXPECT_EQ(ran.back(), 99);
}

TEST(MainThreadQueueTest, PostsAfterTheQueueIsGoneAreDropped) {
  kit::MainThreadQueue::Poster poster;
  EXPECT_FALSE(poster.Post([] {}));
  auto alive = std::make_shared<int>(0);
  {
    kit::MainThreadQueue queue;
    poster = queue.poster();
    EXPECT_TRUE(poster.Post([alive] {}));
    // One reference is held by the test and one by the lambda waiting in the queue.
    EXPECT_EQ(alive.use_count(), 2);
  }
  EXPECT_EQ(alive.use_count(), 1) << "pending tasks are freed with the queue";
  EXPECT_FALSE(poster.Post([] {}));
}

TEST(MainThreadQueueTest, TheHubDrainsInTheInputPhase) {
  engine::Harness h;
  auto& hub = kit::ServiceHub::Install(h.engine());
  EXPECT_EQ(&kit::ServiceHub::Install(h.engine()), &hub) << "installed once";
  EXPECT_EQ(kit::ServiceHub::Find(), &hub);
  int runs = 0;
  hub.mainThread().poster().Post([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  h.Step();
  EXPECT_EQ(runs, 1);
}

}  // namespace
