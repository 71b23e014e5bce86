/*
 * Checks that installing the service hub twice on one engine yields the same hub, and that a
 * posted task waits for the next step.
 */
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "kit/services/ServiceHub.h"

namespace {

TEST(ServiceHubTest, InstallsOnceAndDeliversInTheInputPhase) {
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
