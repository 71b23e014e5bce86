/*
 * Checks PrefsStore on a real SQLite file in a scratch folder: defaults, types, exact round trips,
 * commits, the WAL and calls from several threads. Tests of what lasts close one store by ending
 * its scope and then open a second on the same folder, so the values read come from the file.
 * Where the store's own word is not enough, a separate RawDb connection looks at the same file.
 * The last test opens nothing and shows what a store does with no file behind it.
 */
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsState;
using engine::PrefsStore;
using store_test::RawDb;
using store_test::TempFolder;

TEST(PrefsStore, AbsentKeysReadAsTheGivenDefault) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  EXPECT_EQ(store.GetInt("TotalGold", 0), 0);
  EXPECT_EQ(store.GetInt("CurrentLevelC1", 1), 1);
  // Different defaults for absent int keys show that the caller's value comes back, not a fixed 0.
  EXPECT_EQ(store.GetInt("Volume", -7), -7);
  EXPECT_EQ(store.GetString("LastRewarded", "0"), "0");
  EXPECT_EQ(store.GetString("LastRewarded", ""), "");
  // Reading never creates a key.
  EXPECT_FALSE(store.HasKey("TotalGold"));
  EXPECT_FALSE(store.HasKey("LastRewarded"));
}

TEST(PrefsStore, HasKeyOnlyAfterASetAndAfterReopening) {
  TempFolder folder;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    EXPECT_FALSE(store.HasKey("CarLock0"));
    EXPECT_TRUE(store.SetInt("CarLock0", 0));  // a stored 0 is still a key, unlike an absent one
    EXPECT_TRUE(store.HasKey("CarLock0"));
    EXPECT_FALSE(store.HasKey("FirstDay"));
    EXPECT_TRUE(store.SetString("LastRewarded", "0"));
    EXPECT_TRUE(store.HasKey("LastRewarded"));
  }
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(folder.Path()));
  EXPECT_TRUE(reopened.HasKey("CarLock0"));
  EXPECT_TRUE(reopened.HasKey("LastRewarded"));
  EXPECT_FALSE(reopened.HasKey("FirstDay"));
}

TEST(PrefsStore, IntsAndStringsSurviveAReopenExactly) {
  TempFolder folder;
  const std::vector<std::pair<std::string, std::int32_t>> ints = {
      {"TotalGold", 0},
      {"TotalCash", -1},
      {"Min", std::numeric_limits<std::int32_t>::min()},
      {"Max", std::numeric_limits<std::int32_t>::max()},
      {"Unlocked12", 1}};
  // The lengths 7 and 3 are given because a std::string built from a bare literal would stop at
  // the first NUL. The first value is 2^64 - 1, too large for the int type, so it has to stay
  // text.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"LastRewarded", "18446744073709551615"}, {"Empty", ""},
      {"Utf8", "Rivex City — ключ 🚗 ü"},        {std::string("Nul\0Key", 7), std::string("a\0b", 3)},
      {"Long", std::string(100000, 'x')},       {"Ключ", "value under a UTF-8 key"}};
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    for (const auto& [k, v] : ints) EXPECT_TRUE(store.SetInt(k, v)) << k;
    for (const auto& [k, v] : strings) EXPECT_TRUE(store.SetString(k, v)) << k;
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  // 12345 is none of the stored ints, so a lost key cannot pass as a saved one. "<default>" does
  // the same for the strings and tells a stored empty text from an absent key.
  for (const auto& [k, v] : ints) EXPECT_EQ(store.GetInt(k, 12345), v) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(store.GetString(k, "<default>"), v) << k;
  EXPECT_FALSE(store.HasKey("Nul"));  // the key with a NUL in it is not cut short
}

TEST(PrefsStore, KeysAndValuesNeverChangeWhatTheSqlDoes) {
  TempFolder folder;
  const std::string key = "x'); DROP TABLE prefs; --";
  const std::string value = "'; DELETE FROM prefs; SELECT '";
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    ASSERT_TRUE(store.SetInt("TotalGold", 10));
    ASSERT_TRUE(store.SetString(key, value));
    ASSERT_TRUE(store.SetInt("\"prefs\"", 3));
  }
  RawDb raw(folder.Db());
  // Three sets, three rows: TotalGold, the key full of SQL and the key in quotes. A dropped table
  // would give -1 here, and a run DELETE fewer rows.
  EXPECT_EQ(raw.Rows(), 3);
  EXPECT_EQ(raw.Value(key), value);
  EXPECT_EQ(raw.Value("TotalGold"), "10");
}

TEST(PrefsStore, AKeyHoldsTheTypeOfItsLastSetAndTheOtherTypeReadsAsDefault) {
  TempFolder folder;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    ASSERT_TRUE(store.SetString("A", "5"));
    // The text "5" is not parsed as a number: the int read gives the default 9.
    EXPECT_EQ(store.GetInt("A", 9), 9);
    ASSERT_TRUE(store.SetInt("B", 5));
    EXPECT_EQ(store.GetString("B", "d"), "d");
    // The int replaces the text under the same key, so the string read below falls back to "d"
    // instead of finding the old "5".
    ASSERT_TRUE(store.SetInt("A", 3));
    EXPECT_EQ(store.GetInt("A", 9), 3);
    EXPECT_EQ(store.GetString("A", "d"), "d");
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  EXPECT_EQ(store.GetInt("A", 9), 3);
  EXPECT_EQ(store.GetString("B", "d"), "d");
  EXPECT_EQ(store.GetInt("B", 9), 5);
}

TEST(PrefsStore, EverySetIsCommittedBeforeItReturns) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  RawDb other(folder.Db());  // another connection sees only committed data
  ASSERT_TRUE(other.Ok());
  // Each round stores a new value, 100 up to 2000, and reads it through the other connection at
  // once, so a commit put off to a later set would show.
  for (int i = 1; i <= 20; ++i) {
    ASSERT_TRUE(store.SetInt("TotalGold", i * 100));
    EXPECT_EQ(other.Value("TotalGold"), std::to_string(i * 100));
  }
  ASSERT_TRUE(store.SetString("LastRewarded", "638412345678901234"));
  EXPECT_EQ(other.Value("LastRewarded"), "638412345678901234");
  EXPECT_TRUE(store.LastWriteOk());
  EXPECT_EQ(store.PendingWrites(), 0u);
}

TEST(PrefsStore, SettingAnUnchangedValueWritesNothing) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  RawDb other(folder.Db());
  ASSERT_TRUE(store.SetInt("Unlocked0", 1));
  ASSERT_TRUE(store.SetString("LastRewarded", "0"));
  // SQLite's data_version can only be compared between reads on one connection, and it moves when
  // a different connection commits. That is why the same RawDb stays open for the whole test.
  const std::string before = other.DataVersion();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(store.SetInt("Unlocked0", 1));
    EXPECT_TRUE(store.SetString("LastRewarded", "0"));
  }
  EXPECT_EQ(other.DataVersion(), before);
  ASSERT_TRUE(store.SetInt("Unlocked0", 2));
  EXPECT_NE(other.DataVersion(), before);
  // Same text, other type: a change.
  const std::string afterInt = other.DataVersion();
  ASSERT_TRUE(store.SetString("Unlocked0", "2"));
  EXPECT_NE(other.DataVersion(), afterInt);
}

TEST(PrefsStore, TheDatabaseIsInWalModeWithOneTable) {
  TempFolder folder;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    EXPECT_EQ(store.DatabasePath(), folder.Db());
    EXPECT_EQ(store.State(), PrefsState::Ready);
    ASSERT_TRUE(store.SetInt("TotalGold", 1));
  }
  RawDb raw(folder.Db());
  // WAL mode is recorded in the database file, so a new connection reports it after the store has
  // closed.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  // group_concat joins all table names into one text, so an extra table would make it differ from
  // "prefs".
  EXPECT_EQ(raw.Text("SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"), "prefs");
  EXPECT_EQ(raw.Integrity(), "ok");
}

TEST(PrefsStore, TheWalIsCheckpointedByTheWorkerAndStartsOver) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  // Waits for the worker, not for a speed: the deadline only keeps a broken worker from hanging.
  auto waitForCheckpoints = [&store](int atLeast) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store.CheckpointsCompleted() < atLeast && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Compared again after the loop, so running into the deadline returns false.
    return store.CheckpointsCompleted() >= atLeast;
  };
  constexpr int kRound = 2500;  // each set adds a WAL page; the worker starts at 1000
  // Fifty keys are reused so that the table stays small while the WAL grows. The value i differs
  // each time a key comes round, since an unchanged set would write nothing.
  for (int i = 0; i < kRound; ++i) ASSERT_TRUE(store.SetInt("K" + std::to_string(i % 50), i));
  ASSERT_TRUE(waitForCheckpoints(1));
  // The worker may have finished more than one checkpoint by now, so the second round waits for
  // one beyond this count, not for a fixed number.
  const int afterFirstRound = store.CheckpointsCompleted();
  for (int i = kRound; i < 2 * kRound; ++i) ASSERT_TRUE(store.SetInt("K" + std::to_string(i % 50), i));
  EXPECT_TRUE(waitForCheckpoints(afterFirstRound + 1));

  // Started over, the WAL stays near the threshold instead of holding every page ever written.
  const auto wal = std::filesystem::file_size(folder.Db().string() + "-wal");
  // A WAL frame is a 4096-byte page plus a 24-byte header, so the limit is 2500 * 4120 =
  // 10,300,000 bytes. A WAL that never started over would hold at least twice that after 5000
  // sets.
  EXPECT_LT(wal, kRound * (4096 + 24)) << wal;
  RawDb raw(folder.Db());
  // The last 50 sets ran from i = 4950 to 4999, and 4950 is a multiple of 50, so key k ends at
  // 4950 + k: K0 holds 4950 and K49 holds 4999.
  for (int k = 0; k < 50; ++k)
    EXPECT_EQ(raw.Value("K" + std::to_string(k)), std::to_string(2 * kRound - 50 + k));
  EXPECT_EQ(raw.Integrity(), "ok");
}

TEST(PrefsStore, ConcurrentCallersFromSeveralThreadsAllLand) {
  TempFolder folder;
  constexpr int kThreads = 4;
  constexpr int kKeys = 150;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
      // t is captured by value because the loop changes it while the threads run; the store is
      // shared by reference.
      threads.emplace_back([&store, t] {
        for (int k = 0; k < kKeys; ++k) {
          const std::string key = "T" + std::to_string(t) + "_" + std::to_string(k);
          store.SetInt(key, k);
          // All threads compete for this one key. Which of 0 to 3 is written last depends on
          // timing, so the end of the test asks only whether the key exists.
          store.SetInt("Shared", t);
          (void)store.GetInt(key, -1);
        }
      });
    }
    // Joined before the pending count is read and before the store's scope ends, as the threads
    // still use it until then.
    for (auto& th : threads) th.join();
    EXPECT_EQ(store.PendingWrites(), 0u);
  }
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  // All 4 * 150 = 600 private keys must be in the file, each with its own k; the default -1 is
  // never a stored value.
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(store.GetInt("T" + std::to_string(t) + "_" + std::to_string(k), -1), k);
  }
  EXPECT_TRUE(store.HasKey("Shared"));
}

TEST(PrefsStore, ANeverOpenedStoreServesMemoryAndReportsItsSetsAsNotSaved) {
  LogCapture log;
  PrefsStore store;
  EXPECT_EQ(store.State(), PrefsState::Closed);
  // False means not saved, not dropped: the read below still gets 5, and the value counts as one
  // pending write.
  EXPECT_FALSE(store.SetInt("TotalGold", 5));
  EXPECT_EQ(store.GetInt("TotalGold", 0), 5);
  EXPECT_FALSE(store.LastWriteOk());
  EXPECT_EQ(store.PendingWrites(), 1u);
  EXPECT_TRUE(log.HasFragment("\"TotalGold\" is kept in memory only")) << log.Dump();
}

}  // namespace
