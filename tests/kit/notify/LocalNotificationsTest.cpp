/*
 * Sends local notifications and steps a harness past their due times, checking what is pending,
 * what was delivered and what reached the log. Time is simulated, so a minute's wait costs no real
 * minute. Most tests install the service through LogOnly, which keeps the desktop out of it. The
 * last one leaves the desktop on but makes it unreachable, and has to wait in real time for the
 * outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "kit/notify/LocalNotifications.h"

namespace {
using namespace std::chrono_literals;

// Title and data are fixed, so the log line can be predicted from id and text. With the default id
// of 0 Send chooses an id and returns it; passing the id of a pending notification replaces that
// one.
kit::NotificationRequest Reminder(std::string text, std::chrono::duration<double> delay, int id = 0) {
  kit::NotificationRequest r;
  r.id = id;
  r.title = "Game";
  r.text = std::move(text);
  r.data = "payload";
  r.delay = delay;
  return r;
}

kit::LocalNotifications& LogOnly(engine::Harness& h) {
  kit::LocalNotificationsOptions options;
  options.desktop = false;
  return kit::LocalNotifications::Install(h.engine(), options);
}

TEST(LocalNotificationsTest, DeliveredWhenDueOnRealTimeEvenAtGameSpeedZero) {
  engine::Harness h;
  auto& n = LogOnly(h);
  n.Initialize(true);
  const int id = n.Send(Reminder("Come back!", 60s));
  ASSERT_EQ(n.Pending().size(), 1u);
  EXPECT_EQ(n.Pending()[0].request.id, id);
  EXPECT_EQ(n.Pending()[0].request.data, "payload");
  // The due time is kept on the unscaled clock, which is why a game speed of zero does not hold it
  // back.
  EXPECT_NEAR(n.Pending()[0].dueAt, engine::Time::unscaledTimeAsDouble() + 60, 1e-6);

  h.SetTimeScale(0);
  // The two steps bracket the due time: 59.9 s is still short of 60, and 0.2 s more makes 60.1.
  h.StepSeconds(59.9);
  EXPECT_TRUE(n.Delivered().empty());
  EXPECT_EQ(n.Pending().size(), 1u);
  h.StepSeconds(0.2);
  ASSERT_EQ(n.Delivered().size(), 1u);
  EXPECT_FALSE(n.Delivered()[0].onDesktop);
  EXPECT_EQ(n.Delivered()[0].notification.request.text, "Come back!");
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_EQ(h.log().Count("notification " + std::to_string(id) + ": Game - Come back!"), 1);
  h.StepSeconds(120);
  EXPECT_EQ(n.Delivered().size(), 1u) << "delivered once";
}

TEST(LocalNotificationsTest, CancellingAndReplacing) {
  // The action runs while "a" (due at 10 s) and "b" (due at 20 s) are both pending, and receives
  // their ids. The list holds the texts expected by 30 s, in delivery order. When "c" takes the id
  // of "a" it is due at 5 s, so "c" then "b" arrive and "a" does not.
  struct Case {
    const char* name;
    void (*act)(kit::LocalNotifications&, int first, int second);
    std::vector<std::string> delivered;
  };
  const Case cases[] = {
      {"nothing cancelled", [](kit::LocalNotifications&, int, int) {}, {"a", "b"}},
      {"cancel one", [](kit::LocalNotifications& n, int first, int) { EXPECT_TRUE(n.Cancel(first)); }, {"b"}},
      {"cancel unknown",
       [](kit::LocalNotifications& n, int, int) { EXPECT_FALSE(n.Cancel(999)); },
       {"a", "b"}},
      {"cancel all", [](kit::LocalNotifications& n, int, int) { n.CancelAll(); }, {}},
      {"initialise cancelling", [](kit::LocalNotifications& n, int, int) { n.Initialize(true); }, {}},
      {"initialise keeping", [](kit::LocalNotifications& n, int, int) { n.Initialize(false); }, {"a", "b"}},
      {"same id replaces",
       [](kit::LocalNotifications& n, int first, int) { n.Send(Reminder("c", 5s, first)); },
       {"c", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    auto& n = LogOnly(h);
    const int first = n.Send(Reminder("a", 10s));
    const int second = n.Send(Reminder("b", 20s));
    EXPECT_NE(first, second);
    // Nothing above called Initialize, so the state can only come from Send.
    EXPECT_TRUE(n.initialized()) << "sending initialises";
    c.act(n, first, second);
    h.StepSeconds(30);
    std::vector<std::string> texts;
    for (const auto& d : n.Delivered()) texts.push_back(d.notification.request.text);
    EXPECT_EQ(texts, c.delivered);
    EXPECT_TRUE(n.Pending().empty());
  }
}

TEST(LocalNotificationsTest, WallClockTimesBecomeDelays) {
  engine::Harness h;
  auto& n = LogOnly(h);
  // The request's own delay of 0 s gives way to the given time, or this one would arrive on the
  // first step.
  n.SendAt(Reminder("late", 0s), std::chrono::system_clock::now() + 30s);
  n.SendAt(Reminder("past", 0s), std::chrono::system_clock::now() - 1h);
  const auto pending = n.Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Pending is ordered by due time, not by sending: a time an hour ago is due at once and goes
  // ahead of "late".
  EXPECT_EQ(pending[0].request.text, "past");
  h.Step();
  ASSERT_EQ(n.Delivered().size(), 1u);
  EXPECT_EQ(n.Delivered()[0].notification.request.text, "past");
  h.StepSeconds(29);
  EXPECT_EQ(n.Delivered().size(), 1u);
  // One frame, 29 s and 1.5 s add up to just over 30 s. The margins on both sides absorb the small
  // gap between reading the wall clock and the simulated clock.
  h.StepSeconds(1.5);
  EXPECT_EQ(n.Delivered().size(), 2u);
}

TEST(LocalNotificationsTest, WithoutANotificationServerTheyGoToTheLog) {
  // No session bus answers at this address, as on a headless machine.
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied before setenv, which may invalidate the pointer getenv returned. An empty optional
  // means the variable was not set at all.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kit-notify-test-bus", 1);
  engine::Harness h;
  auto& n = kit::LocalNotifications::Install(h.engine());
  n.Initialize(true);
  const int a = n.Send(Reminder("first", 1s));
  const int b = n.Send(Reminder("second", 1s));
  h.StepSeconds(1.1);
  // The desktop is tried on a worker thread; wait (bounded) for both outcomes.
  const auto end = std::chrono::steady_clock::now() + 15s;
  // Stepping alone would race through simulated time without giving the worker any, hence the
  // short sleeps. The limit is on the steady clock, so a missing outcome ends in the assertion
  // below instead of a hang.
  while (n.Delivered().size() < 2 && std::chrono::steady_clock::now() < end) {
    h.Step();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(n.Delivered().size(), 2u);
  for (const auto& d : n.Delivered()) EXPECT_FALSE(d.onDesktop);
  EXPECT_EQ(h.log().Count("notification " + std::to_string(a) + ": Game - first"), 1);
  EXPECT_EQ(h.log().Count("notification " + std::to_string(b) + ": Game - second"), 1);
  // Two notifications failed to reach the desktop, but the warning is given once.
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Warning), 1) << h.log().Dump();
  if (saved) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
  } else {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

}  // namespace
