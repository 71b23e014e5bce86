/*
 * Checks the reminder that is scheduled when the application loses focus and cancelled when focus
 * returns. The fixture installs a notification service and a component with chosen texts, then the
 * tests send focus events, advance time and read the pending and delivered lists. The last test
 * loads the game's own scenes instead, to check the shipped settings.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/BuildInfo.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "game/promo/AppNotification.h"
#include "kit/notify/LocalNotifications.h"
#include "tests/support/GameFixture.h"

using game::AppNotification;

namespace {

class Reminder : public ::testing::Test {
 protected:
  AppNotification* Make(std::vector<std::string> texts) {
    kit::LocalNotificationsOptions quiet;
    quiet.desktop = false;
    notifications = &kit::LocalNotifications::Install(h.engine(), quiet);
    auto* r = engine::GameObject::Create("Services")->AddComponent<AppNotification>();
    auto asset = std::make_shared<game::AppNotifications>();
    asset->Notifications = std::move(texts);
    r->messeges = asset;
    // One step runs before any focus event, so the component has been through a frame with its
    // texts set.
    h.Step();
    return r;
  }
  engine::Harness h;
  kit::LocalNotifications* notifications = nullptr;
};

TEST_F(Reminder, FocusLostSchedulesOneAndRegainedCancelsIt) {
  AppNotification* r = Make({"a", "b", "c"});
  h.engine().SendApplicationFocus(false);
  auto pending = notifications->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].request.title, engine::build::kProductName);
  EXPECT_EQ(pending[0].request.text, r->messege);
  EXPECT_DOUBLE_EQ(pending[0].request.delay.count(), 60.0);
  h.StepSeconds(30);
  h.engine().SendApplicationFocus(true);
  EXPECT_TRUE(notifications->Pending().empty());
  // With the 30 s before, 90 s have passed since focus was lost, well beyond the 60 s delay, so a
  // reminder that survived cancelling would show up here.
  h.StepSeconds(60);
  EXPECT_TRUE(notifications->Delivered().empty());
}

TEST_F(Reminder, LeftInTheBackgroundItIsDeliveredAfterItsMinutes) {
  Make({"only"});
  h.engine().SendApplicationFocus(false);
  // 59 s is just short of the 60 s delay; the 2 s that follow bring the total to 61.
  h.StepSeconds(59);
  EXPECT_TRUE(notifications->Delivered().empty());
  h.StepSeconds(2);
  ASSERT_EQ(notifications->Delivered().size(), 1u);
  EXPECT_EQ(notifications->Delivered()[0].notification.request.text, "only");
}

TEST_F(Reminder, EmptyTextListSchedulesNothing) {
  Make({});
  h.engine().SendApplicationFocus(false);
  EXPECT_TRUE(notifications->Pending().empty());
}

TEST_F(Reminder, EachTextCanBeChosen) {
  AppNotification* r = Make({"a", "b", "c"});
  std::set<std::string> seen;
  // If the three texts are equally likely, the chance that 60 rounds miss one of them is about 3 *
  // (2/3)^60, below one in a billion.
  for (int i = 0; i < 60; ++i) {
    h.engine().SendApplicationFocus(false);
    seen.insert(r->messege);
    // Index and text must agree: index 0 gives "a", index 2 gives "c".
    EXPECT_EQ(r->messege, std::string(1, static_cast<char>('a' + r->index)));
    h.engine().SendApplicationFocus(true);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(LongLived, ShippedRemindersAndOneServicesObjectPerRun) {
  testing_support::GameFixture game;
  engine::Harness& h = game.h();
  // Going to scene 1 and back to scene 0 would leave two components if each load added its own, or
  // none if the object were lost.
  h.LoadScene(1);
  h.LoadScene(0);
  h.Step();
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<AppNotification>().size(), 1u);
  auto* r = engine::GameObject::FindObjectOfType<AppNotification>();
  ASSERT_TRUE(r->messeges);
  EXPECT_GE(r->messeges->Notifications.size(), 3u);
  EXPECT_EQ(r->NotificationTime, 1);  // assets/game/notifications.json
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

}  // namespace
