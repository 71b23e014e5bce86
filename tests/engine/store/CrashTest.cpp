// Crash safety: SIGKILL at random moments never loses an acknowledged write nor corrupts the
// file, and two processes writing one folder at once never corrupt it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/tools/KillTrial.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {
using engine::PrefsStore;
using store_test::RawDb;
using store_test::TempFolder;

TEST(StoreCrash, KillNineAtRandomMomentsLosesNoAcknowledgedWrite) {
  TempFolder folder;
  engine::store_tools::KillTrialOptions options;
  options.folder = folder.Path();
  options.trials = 40;
  // Every set waits for its fsync, so a child needs a while to acknowledge a few hundred.
  options.maxDelay = std::chrono::milliseconds(60);
  options.seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(options.seed));
  const auto report = engine::store_tools::RunKillTrials(options);
  std::string problems;
  for (const auto& p : report.problems) problems += p + "\n";
  EXPECT_EQ(engine::store_tools::Summary(report), "40 trials, 0 lost, 0 corrupt") << problems;
  EXPECT_EQ(report.failedSets, 0) << problems;
  // The kills must land among the writes, not only while the child opens the store (slower
  // machines spend more of the window opening; a quarter among the writes is plenty).
  // How many writes a child acknowledges before its kill depends on the disk's fsync speed and
  // the machine's load; a few per trial is enough to show the kills land among them.
  EXPECT_GT(report.acknowledged, 4 * report.trials);
  EXPECT_GE(report.trials - report.killedBeforeFirstAck, report.trials / 4);
}

// Each child writes its own keys and one shared key as fast as it can, then closes. On a slow
// disk the other writer can hold the lock past the busy timeout; such a set reports failure and
// keeps its value for the next one, so only values still unsaved at the end fail the child.
[[noreturn]] void WriteKeys(const std::filesystem::path& folder, int child, int count) {
  PrefsStore store;
  if (!store.Open(folder)) ::_exit(2);
  const int lastShared = child * 100000 + count - 1;
  for (int i = 0; i < count; ++i) {
    store.SetInt("C" + std::to_string(child) + "_" + std::to_string(i % 100), i);
    store.SetInt("Shared", child * 100000 + i);
  }
  // Setting an unchanged value retries whatever is still held in memory.
  for (int attempt = 0; attempt < 20 && store.PendingWrites() > 0; ++attempt) {
    store.SetInt("Shared", lastShared);
  }
  if (store.PendingWrites() > 0) ::_exit(3);
  store.Close();
  ::_exit(0);
}

TEST(StoreCrash, TwoProcessesWritingOneFolderNeverCorruptIt) {
  TempFolder folder;
  constexpr int kWrites = 1500;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    if (children[c] == 0) WriteKeys(folder.Path(), c, kWrites);
    ASSERT_GT(children[c], 0);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  RawDb raw(folder.Db());
  EXPECT_EQ(raw.Integrity(), "ok");
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 100; ++k) {
      const std::string key = "C" + std::to_string(c) + "_" + std::to_string(k);
      EXPECT_EQ(raw.Value(key), std::to_string(kWrites - 100 + k)) << key;
    }
  }
  const std::string shared = raw.Value("Shared");
  EXPECT_TRUE(shared == std::to_string(kWrites - 1) || shared == std::to_string(100000 + kWrites - 1))
      << shared;
}

}  // namespace
