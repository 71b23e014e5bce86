/*
 * Follows push messaging events from the raise to the subscribers. A raise, from whichever thread,
 * only queues the event; handlers run on the main thread when the harness steps a frame.
 * Subscriptions are looked up again at delivery, so one removed in between is skipped. The last
 * token is kept for later subscribers.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/harness/Harness.h"
#include "kit/services/ServiceHub.h"

namespace {

// A made-up credential; it must never show in the log.
constexpr const char* kToken = "tok-5f2b9c31e0d84a7f";

// Collects what the handlers received. Both handlers add to threads, so it holds one id per
// delivered event.
struct Seen {
  std::vector<std::string> tokens;
  std::vector<std::string> senders;
  std::vector<std::thread::id> threads;
};

TEST(MessagingTest, EventsReachSubscribersOnTheMainThreadInTheNextFrame) {
  engine::Harness h;
  auto& hub = kit::ServiceHub::Install(h.engine());
  auto& messaging = hub.messaging();
  Seen seen;
  messaging.SubscribeTokenReceived([&](const std::string& t) {
    seen.tokens.push_back(t);
    seen.threads.push_back(std::this_thread::get_id());
  });
  messaging.SubscribeMessageReceived([&](const kit::MessagingMessage& m) {
    seen.senders.push_back(m.from);
    seen.threads.push_back(std::this_thread::get_id());
  });

  // Raised from another thread, as a push service would.
  std::thread([&] {
    messaging.RaiseTokenReceived(kToken);
    messaging.RaiseMessageReceived({"sender-1", "m1", "Title", "Body", {{"k", "v"}}});
  }).join();
  EXPECT_TRUE(seen.tokens.empty()) << "nothing runs inside the raise";
  h.Step();
  EXPECT_EQ(seen.tokens, std::vector<std::string>{kToken});
  EXPECT_EQ(seen.senders, std::vector<std::string>{"sender-1"});
  // The two checks above prove that both events arrived, so this loop cannot pass merely because
  // threads is empty.
  for (auto id : seen.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_FALSE(h.log().HasFragment(kToken));
}

TEST(MessagingTest, UnsubscribedHandlersAreSkippedAndLateTokenSubscribersCatchUp) {
  engine::Harness h;
  auto& messaging = kit::ServiceHub::Install(h.engine()).messaging();
  int early = 0, messages = 0;
  std::vector<std::string> late;
  // Unsubscribe takes only an id, whichever event it belongs to, so ids have to differ between
  // token and message subscriptions.
  const auto earlyId = messaging.SubscribeTokenReceived([&](const std::string&) { ++early; });
  const auto messageId =
      messaging.SubscribeMessageReceived([&](const kit::MessagingMessage&) { ++messages; });
  EXPECT_NE(earlyId, messageId);

  messaging.RaiseTokenReceived(kToken);
  messaging.RaiseMessageReceived({"sender", "", "", "", {}});
  // Unsubscribed after the raise but before delivery: not called.
  messaging.Unsubscribe(earlyId);
  messaging.Unsubscribe(messageId);
  EXPECT_EQ(messaging.subscriberCount(), 0);
  h.Step();
  EXPECT_EQ(early, 0);
  EXPECT_EQ(messages, 0);

  // The token does not come again, so a subscriber that comes later is given it.
  messaging.SubscribeTokenReceived([&](const std::string& t) { late.push_back(t); });
  // The kept token is also delivered through a frame, so the late subscriber needs this step
  // before it has anything.
  h.Step();
  EXPECT_EQ(late, std::vector<std::string>{kToken});
}

TEST(MessagingTest, SubscribingFromTheDependencyContinuationWorks) {
  // The game subscribes from the dependency check's worker thread.
  engine::Harness h;
  auto& hub = kit::ServiceHub::Install(h.engine());
  std::promise<void> subscribed;
  std::vector<std::string> senders;
  // The promise is fulfilled whatever the status is, so an unavailable result ends the wait and
  // fails at the senders check instead of timing out.
  hub.dependencies().CheckAndFixDependenciesAsync([&](kit::DependencyStatus s) {
    if (s == kit::DependencyStatus::Available)
      hub.messaging().SubscribeMessageReceived(
          [&](const kit::MessagingMessage& m) { senders.push_back(m.from); });
    subscribed.set_value();
  });
  // Waiting here puts the subscription before the raise; without it the two threads would race and
  // the message could find no subscriber.
  ASSERT_EQ(subscribed.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  hub.messaging().RaiseMessageReceived({"from-worker-test", "", "", "", {}});
  h.Step();
  EXPECT_EQ(senders, std::vector<std::string>{"from-worker-test"});
}

}  // namespace
