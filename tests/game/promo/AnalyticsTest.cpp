/*
 * Runs LabAnalytics against the services of ServiceHub and checks its event names, its stored
 * session count and its messaging subscriptions. Make adds the component and steps one frame,
 * after which the session event is already in the sink; stored values and scripted answers must
 * therefore be set before it. The dependency answer comes later from another thread, so tests that
 * need it go through WaitFor before they look at subscribers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/store/Prefs.h"
#include "game/promo/LabAnalytics.h"
#include "kit/services/ServiceHub.h"

using game::LabAnalytics;

namespace {

TEST(AnalyticsFilter, NamesFromFreeText) {
  // What stands before the first letter is dropped, so "3 Level done!" loses its "3 " and "123"
  // leaves nothing; digits after a letter stay, as in "Session_12".
  const std::pair<const char*, const char*> cases[] = {
      {"Session 12", "Session_12"},
      {"3 Level done!", "Level_done_"},
      {"a--b", "a_b"},
      {"123", ""},
      {"ADMOB_Inter_Shown", "ADMOB_Inter_Shown"},
      {". 9 x  y", "x__y"},                     // spaces are replaced one by one, not as a run
      {"caf\xc3\xa9 au lait", "caf__au_lait"},  // a multi-byte character is one run, then the space
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(LabAnalytics::Filter(in), out) << in;
}

class Analytics : public ::testing::Test {
 protected:
  // The dependency answer comes from a worker thread in real time, not on the virtual clock.
  bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      h.Step();
      if (done()) return true;
      // Gives the worker real time to answer; 2000 turns make at least two seconds before the wait
      // fails. Without the sleep the virtual frames could run out first.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  LabAnalytics* Make() {
    auto* a = engine::GameObject::Create("Services")->AddComponent<LabAnalytics>();
    h.Step();
    return a;
  }
  engine::Harness h;
};

TEST_F(Analytics, EachRunCountsASessionAndSendsItsEvent) {
  Make();
  EXPECT_EQ(engine::Prefs::GetInt("Session"), 1);
  auto& sink = kit::ServiceHub::Find()->analytics();
  const auto events = sink.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().name, "Session_1");
  EXPECT_TRUE(h.log().Has("Session_1"));
}

TEST_F(Analytics, SessionCountGoesOnFromTheStore) {
  // Must come before Make, whose single frame already raises the count: 41 becomes 42.
  engine::Prefs::SetInt("Session", 41);
  Make();
  EXPECT_EQ(kit::ServiceHub::Find()->analytics().Events().front().name, "Session_42");
}

TEST_F(Analytics, InstanceIsTheFirstAndIsFoundWhenEmpty) {
  LabAnalytics* first = Make();
  engine::GameObject::Create("Other")->AddComponent<LabAnalytics>();
  EXPECT_EQ(LabAnalytics::Instance(), first);
}

TEST_F(Analytics, MessagingListensOnceDependenciesAreThereAndNeverLogsTheToken) {
  Make();
  auto& services = *kit::ServiceHub::Find();
  // One subscriber is for tokens and one for messages; raising either event before both are there
  // could go unheard.
  ASSERT_TRUE(WaitFor([&] { return services.messaging().subscriberCount() == 2; }));
  services.messaging().RaiseTokenReceived("secret-token-value");
  kit::MessagingMessage m;
  m.from = "news";
  services.messaging().RaiseMessageReceived(m);
  h.Step(3);
  EXPECT_TRUE(h.log().Has("Received Registration Token: "));
  EXPECT_TRUE(h.log().Has("Received a new message from: news"));
  EXPECT_FALSE(h.log().HasFragment("secret-token-value"));
}

TEST_F(Analytics, DependencyFailureIsLoggedAndEventsStillGo) {
  // The scripted answer has to be in place before Make, because the component asks for its
  // dependencies by itself.
  kit::ServiceHub::Install(h.engine())
      .dependencies()
      .ScriptResult(kit::DependencyStatus::UnavailablePermission);
  LabAnalytics* a = Make();
  ASSERT_TRUE(WaitFor([&] { return h.log().HasFragment("Could not resolve all Firebase dependencies: "); }));
  EXPECT_EQ(kit::ServiceHub::Find()->messaging().subscriberCount(), 0);
  a->LogEvent("IS_Inter_Shown");
  EXPECT_EQ(kit::ServiceHub::Find()->analytics().Events().back().name, "IS_Inter_Shown");
}

}  // namespace
