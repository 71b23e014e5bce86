/*
 * Checks how a signal calls its listeners: in the order they were added, with a throwing one
 * logged and passed over. A call walks a snapshot taken when it starts, which settles what happens
 * when a listener adds or removes others, or destroys the signal, while the call is running. Plain
 * listeners are removed through their handle, while scoped ones are tied to a subscription that
 * may outlive the signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"

using namespace engine;

namespace {

TEST(SignalTest, ListenersRunInOrderAndAThrowingOneStopsNoOther) {
  LogCapture log;
  Signal<int, const std::string&> signal("onScore");
  std::vector<std::string> heard;
  signal.AddListener([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
  signal.AddListener([](int, const std::string&) { throw std::runtime_error("boom"); });
  signal.AddListener([&](int n, const std::string& s) { heard.push_back("c" + std::to_string(n) + s); });
  EXPECT_FALSE(signal.AddListener(nullptr)) << "an empty listener gets an empty handle";
  EXPECT_EQ(signal.listenerCount(), 3u);

  signal.Invoke(7, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a7x", "c7x"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "listener of onScore failed: boom"));
  // Calls the same listeners, but the log line carries the given name in place of the signal's
  // own.
  signal.InvokeFor("Player", 1, "y");
  EXPECT_TRUE(log.Has(LogLevel::Error, "listener of Player failed: boom"));
}

TEST(SignalTest, ChangesMadeDuringAnInvokeFollowTheSnapshotRule) {
  Signal<> signal;
  std::vector<std::string> heard;
  // Captured by reference: the listener reads both handles when Invoke runs, by which time they
  // have been assigned.
  ListenerHandle self, later;
  self = signal.AddListener([&] {
    heard.emplace_back("self");
    signal.RemoveListener(self);   // a one-shot listener
    signal.RemoveListener(later);  // removed before its turn: skipped now
    signal.AddListener([&] { heard.emplace_back("added"); });
  });
  later = signal.AddListener([&] { heard.emplace_back("later"); });
  signal.Invoke();
  EXPECT_EQ(heard, std::vector<std::string>{"self"}) << "one added during the call waits for the next";
  signal.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));

  signal.RemoveListener(self);  // stale: changes nothing
  signal.RemoveListener(ListenerHandle{});
  // What remains is the listener added during the first call. It was added once, because the
  // one-shot had removed itself before the second call.
  EXPECT_EQ(signal.listenerCount(), 1u);
  signal.AddListener([&] { signal.RemoveAllListeners(); });
  signal.Invoke();
  EXPECT_TRUE(signal.empty());
}

TEST(SignalTest, AListenerMayDestroyTheSignalItRunsFrom) {
  auto owner = std::make_unique<Signal<int>>();
  int after = 0;
  owner->AddListener([&](int) { owner.reset(); });
  owner->AddListener([&](int v) { after = v; });
  owner->Invoke(5);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 5) << "the walk kept its snapshot alive";
}

TEST(SignalTest, AScopedListenerGoesWithItsSubscriptionAndOutlivesItsSignalSafely) {
  int calls = 0;
  // Declared outside the block so that it outlives the signal.
  Subscription kept;
  {
    Signal<> signal;
    Subscription gone = signal.AddScopedListener([&] { ++calls; });
    kept = signal.AddScopedListener([&] { ++calls; });
    EXPECT_TRUE(gone.active());
    signal.Invoke();
    EXPECT_EQ(calls, 2);
    Signal<> moved = std::move(signal);
    // Takes its listener off the moved signal, so the next call reaches kept alone and the count
    // goes from 2 to 3.
    gone.Reset();
    moved.Invoke();
    EXPECT_EQ(calls, 3) << "subscriptions follow a moved signal";
  }
  EXPECT_FALSE(kept.active()) << "its signal is gone";
  kept.Reset();  // nothing to remove, nothing touched
}

}  // namespace
