/*
 * Runs the dependency check and its data folder probe, and looks at which thread the answer
 * arrives on. CheckAndFixDependenciesAsync calls its continuation on a worker thread, so
 * CheckAndWait can block on a future without stepping the harness. Errors thrown by a continuation
 * take another path: they are logged through the main thread and appear only once frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "ServicesTestSupport.h"
#include "engine/harness/Harness.h"
#include "kit/services/DependencyCheck.h"
#include "kit/services/ServiceHub.h"

namespace {
using kit::DependencyStatus;

struct Outcome {
  DependencyStatus status;
  std::thread::id thread;
};

// Turns the asynchronous check into a blocking call. The continuation stores the status and its
// own thread id in a promise, and the caller sleeps on the matching future.
Outcome CheckAndWait(kit::DependencyCheck& check) {
  std::promise<Outcome> promise;
  auto future = promise.get_future();
  check.CheckAndFixDependenciesAsync([&promise](DependencyStatus s) {
    promise.set_value({s, std::this_thread::get_id()});
  });
  // A bound, not a timing check: a continuation that never runs must fail the test, not hang it.
  if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the continuation never ran";
    // The default thread id returned here stands for no thread, so a caller that checks the id can
    // tell this from a real answer.
    return {DependencyStatus::UnavailableOther, {}};
  }
  return future.get();
}

TEST(DependencyCheckTest, ContinuationRunsOnAWorkerThread) {
  engine::Harness h;
  auto& hub = kit::ServiceHub::Install(h.engine());
  const Outcome o = CheckAndWait(hub.dependencies());
  EXPECT_EQ(o.status, DependencyStatus::Available);
  EXPECT_NE(o.thread, std::this_thread::get_id());
  // A time-out in CheckAndWait yields the default id, which also differs from this thread's, so
  // the check above alone would not prove that a worker ran.
  EXPECT_NE(o.thread, std::thread::id());
}

TEST(DependencyCheckTest, ScriptedStatusesAreReportedByName) {
  struct Case {
    DependencyStatus status;
    const char* name;
  };
  const Case cases[] = {
      {DependencyStatus::Available, "Available"},
      {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
      {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
      {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
      {DependencyStatus::UnavailableOther, "UnavailableOther"},
  };
  engine::Harness h;
  kit::DependencyCheck check(kit::ServiceHub::Install(h.engine()).mainThread().poster());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    check.ScriptResult(c.status);
    EXPECT_EQ(CheckAndWait(check).status, c.status);
    EXPECT_EQ(kit::DependencyStatusName(c.status), c.name);
  }
  // An empty optional removes the script, and the check reports the real state again.
  check.ScriptResult(std::nullopt);
  EXPECT_EQ(CheckAndWait(check).status, DependencyStatus::Available);
}

TEST(DependencyCheckTest, TheDataFolderIsCreatedOrReported) {
  engine::Harness h;
  const auto root = h.dataFolder();
  kit_test::WriteFile(root / "a-file", "x");
  struct Case {
    const char* name;
    std::filesystem::path folder;
    DependencyStatus status;
  };
  // The outcome depends on what blocks the path. A regular file at the path itself is Invalid,
  // while a folder that cannot be created because its parent is a file is Missing. Absent nested
  // folders are created on the way.
  const Case cases[] = {
      {"exists", root, DependencyStatus::Available},
      {"missing, created", root / "new" / "nested", DependencyStatus::Available},
      {"a file in the way", root / "a-file", DependencyStatus::UnavailableInvalid},
      {"below a file", root / "a-file" / "sub", DependencyStatus::UnavailableMissing},
      {"no path", {}, DependencyStatus::UnavailableInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::CheckDataFolder(c.folder), c.status);
  }
  EXPECT_TRUE(std::filesystem::is_directory(root / "new" / "nested"));
  // Looks at the direct children of root, where the probe for the "exists" case would have been
  // written.
  for (const auto& entry : std::filesystem::directory_iterator(root))
    EXPECT_EQ(entry.path().filename().string().find(".services-check"), std::string::npos)
        << "probe left behind";
}

TEST(DependencyCheckTest, AThrowingContinuationIsLoggedOnTheMainThread) {
  engine::Harness h;
  auto& hub = kit::ServiceHub::Install(h.engine());
  std::promise<void> ran;
  hub.dependencies().CheckAndFixDependenciesAsync([&ran](DependencyStatus) {
    // The promise is fulfilled before the throw; the other way round the wait below would run into
    // its limit.
    ran.set_value();
    throw std::runtime_error("boom");
  });
  ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The future only proves that the continuation started. The error is logged later, so frames are
  // stepped until it shows up.
  EXPECT_TRUE(kit_test::StepUntilReal(h, [&] {
    return h.log().Has(engine::LogLevel::Error, "services: dependency check continuation failed: boom");
  }));
}

}  // namespace
