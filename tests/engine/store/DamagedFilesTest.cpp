// What the store does with every kind of file it may find where its database should be. Each row
// sets the folder up, opens the store, and checks: the game runs on (get and set work), the log
// says what happened, damaged files are kept under a stamped name, and the next open is clean.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsState;
using engine::PrefsStore;
using store_test::AsUnprivileged;
using store_test::RawDb;
using store_test::TempFolder;

// A healthy database holding TotalGold = 4200 and `extraKeys` more keys, fully checkpointed.
void MakeGoodDatabase(const fs::path& folder, int extraKeys = 0) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder));
  ASSERT_TRUE(store.SetInt("TotalGold", 4200));
  for (int i = 0; i < extraKeys; ++i) {
    ASSERT_TRUE(
        store.SetString("Filler" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26))));
  }
}

// The files (not their -wal and -shm companions) whose names contain `fragment`.
std::vector<fs::path> FilesContaining(const fs::path& folder, const std::string& fragment) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.find(fragment) != std::string::npos && !companion) found.push_back(e.path());
  }
  return found;
}

enum class Outcome {
  FreshStore,       // nothing worth keeping: a new store in the same file
  MovedAside,       // the file was kept under "prefs.db.broken-<stamp>" and a fresh store started
  StrayMovedAside,  // the lone WAL was kept under "prefs.db.stray-<stamp>-wal"
  ValuesKept,       // the database was fine after all: TotalGold still 4200
  ReadOnly,         // values loaded, sets served from memory and reported as not saved
  MemoryOnly,       // no database usable: sets served from memory and reported as not saved
};

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& folder)> setUp;
  Outcome outcome;
  const char* logFragment;    // part of the line the store must log (warning or error)
  bool unprivileged = false;  // run the open as a user the folder's permissions apply to
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, TheGameRunsOnAndTheLogSaysWhy) {
  const DamageCase& c = GetParam();
  TempFolder folder;
  c.setUp(folder.Path());
  if (HasFatalFailure()) return;
  const std::string original = fs::is_regular_file(folder.Db()) ? store_test::ReadBytes(folder.Db()) : "";

  std::optional<AsUnprivileged> as;
  if (c.unprivileged) {
    if (::geteuid() == 0) AsUnprivileged::OpenUp(folder.Path());
    as.emplace();
    if (!as->Active()) GTEST_SKIP() << "cannot drop root's powers to make the folder's permissions apply";
  }

  LogCapture log;
  PrefsStore store;
  const bool persistent = store.Open(folder.Path());
  // The game runs on whatever happened: reads answer, sets are served.
  const bool setOk = store.SetInt("TotalCash", 77);
  EXPECT_EQ(store.GetInt("TotalCash", 0), 77);
  if (*c.logFragment) {
    EXPECT_TRUE(log.HasFragment(c.logFragment)) << log.Dump();
  }

  switch (c.outcome) {
    case Outcome::FreshStore:
    case Outcome::MovedAside:
    case Outcome::StrayMovedAside:
      EXPECT_TRUE(persistent);
      EXPECT_TRUE(setOk);
      EXPECT_FALSE(store.HasKey("TotalGold"));
      EXPECT_EQ(store.State(), c.outcome == Outcome::FreshStore ? PrefsState::Ready : PrefsState::Recovered);
      break;
    case Outcome::ValuesKept:
      EXPECT_TRUE(persistent);
      EXPECT_TRUE(setOk);
      EXPECT_EQ(store.GetInt("TotalGold", 0), 4200);
      EXPECT_EQ(store.State(), PrefsState::Ready);
      EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << log.Dump();
      break;
    case Outcome::ReadOnly:
    case Outcome::MemoryOnly:
      EXPECT_FALSE(persistent);
      EXPECT_FALSE(setOk);
      EXPECT_FALSE(store.LastWriteOk());
      EXPECT_EQ(store.PendingWrites(), 1u);
      EXPECT_GE(log.CountLevel(LogLevel::Error), 1);
      EXPECT_EQ(store.State(),
                c.outcome == Outcome::ReadOnly ? PrefsState::ReadOnly : PrefsState::MemoryOnly);
      if (c.outcome == Outcome::ReadOnly) {
        EXPECT_EQ(store.GetInt("TotalGold", 0), 4200);
      }
      break;
  }

  fs::path kept;
  if (c.outcome == Outcome::MovedAside) {
    const auto found = FilesContaining(folder.Path(), "prefs.db.broken-");
    ASSERT_EQ(found.size(), 1u);
    kept = found.front();
    EXPECT_EQ(store.MovedAsidePath(), kept);
  }
  if (c.outcome == Outcome::StrayMovedAside) {
    const fs::path wal = store.MovedAsidePath();
    EXPECT_TRUE(wal.filename().string().starts_with("prefs.db.stray-")) << wal;
    EXPECT_TRUE(wal.filename().string().ends_with("-wal")) << wal;
    EXPECT_TRUE(fs::file_size(wal) > 0);
  }
  store.Close();
  as.reset();
  EXPECT_FALSE(fs::exists(folder.Path() / "elsewhere.db")) << "nothing is made under another name";
  if (!kept.empty() && !original.empty()) {
    EXPECT_TRUE(store_test::ReadBytes(kept) == original)
        << "the damaged file is kept exactly as it was found";
  }

  // The next run is clean: no new error, and what was saved is there.
  if (c.outcome == Outcome::ReadOnly || c.outcome == Outcome::MemoryOnly) {
    RawDb raw(folder.Db());
    if (raw.Ok()) {
      EXPECT_EQ(raw.Value("TotalCash"), "<absent>");
    }
    return;
  }
  LogCapture second;
  PrefsStore again;
  EXPECT_TRUE(again.Open(folder.Path()));
  EXPECT_EQ(again.State(), PrefsState::Ready);
  EXPECT_EQ(again.GetInt("TotalCash", 0), 77);
  EXPECT_EQ(second.CountLevel(LogLevel::Error), 0) << second.Dump();
  again.Close();
  RawDb raw(folder.Db());
  EXPECT_EQ(raw.Integrity(), "ok");
}

void TruncateTo(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

const DamageCase kCases[] = {
    {"EmptyFile", [](const fs::path& f) { store_test::WriteBytes(f / "prefs.db", ""); }, Outcome::FreshStore,
     "is empty; starting a fresh store"},
    {"RandomBytes",
     [](const fs::path& f) { store_test::WriteBytes(f / "prefs.db", store_test::RandomBytes(16384, 7)); },
     Outcome::MovedAside, "moved aside to"},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& f) {
       store_test::WriteBytes(f / "prefs.db",
                              std::string("SQLite format 3\0", 16) + store_test::RandomBytes(8176, 9));
     },
     Outcome::MovedAside, "is damaged"},
    {"TruncatedDatabase",
     [](const fs::path& f) {
       MakeGoodDatabase(f, 300);
       TruncateTo(f / "prefs.db", fs::file_size(f / "prefs.db") / 2);
     },
     Outcome::MovedAside, "is damaged"},
    {"TruncatedInsideTheHeader",
     [](const fs::path& f) {
       MakeGoodDatabase(f);
       TruncateTo(f / "prefs.db", 60);
     },
     Outcome::MovedAside, "is damaged"},
    {"StrayWalWithoutItsDatabase",
     [](const fs::path& f) {
       RawDb other(f / "prefs.db", /*create=*/true);
       ASSERT_TRUE(
           other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind "
                      "INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES "
                      "('TotalGold', 0, 4200)"));
       other.KeepWalOnClose();
       ASSERT_TRUE(fs::file_size(f / "prefs.db-wal") > 0);
       fs::remove(f / "prefs.db");
     },
     Outcome::StrayMovedAside, "has no database beside it"},
    {"GarbageWalBesideAGoodDatabase",
     [](const fs::path& f) {
       MakeGoodDatabase(f);
       store_test::WriteBytes(f / "prefs.db-wal", store_test::RandomBytes(5000, 11));
     },
     Outcome::ValuesKept, ""},
    // SQLite would follow the link: fail on every run, or make the store wherever it points.
    {"LinkIntoAMissingFolder",
     [](const fs::path& f) { fs::create_symlink(f / "gone" / "prefs.db", f / "prefs.db"); },
     Outcome::MovedAside, "is a link to nothing"},
    {"LinkToAFileNotThere", [](const fs::path& f) { fs::create_symlink(f / "elsewhere.db", f / "prefs.db"); },
     Outcome::MovedAside, "is a link to nothing"},
    {"DirectoryWhereTheFileShouldBe", [](const fs::path& f) { fs::create_directory(f / "prefs.db"); },
     Outcome::MovedAside, "is not a regular file"},
    {"AnotherProgramsDatabase",
     [](const fs::path& f) {
       RawDb other(f / "prefs.db", /*create=*/true);
       ASSERT_TRUE(
           other.Exec("CREATE TABLE prefs (name TEXT, setting BLOB); INSERT INTO prefs VALUES ('a', 1)"));
     },
     Outcome::MovedAside, "is damaged"},
    {"ReadOnlyFolderWithADatabase",
     [](const fs::path& f) {
       MakeGoodDatabase(f);
       fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     Outcome::ReadOnly, "cannot be written", /*unprivileged=*/true},
    {"ReadOnlyFolderWithoutADatabase",
     [](const fs::path& f) {
       fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     Outcome::MemoryOnly, "progress of this run is kept in memory only", /*unprivileged=*/true},
    {"ReadOnlyDatabaseFile",
     [](const fs::path& f) {
       MakeGoodDatabase(f);
       fs::permissions(f / "prefs.db",
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       // The folder must stay writable for the dropped user, or this is the read-only folder row.
       fs::permissions(f, fs::perms::all);
     },
     Outcome::ReadOnly, "cannot be written", /*unprivileged=*/true},
    {"UnreadableDatabaseFile",
     [](const fs::path& f) {
       MakeGoodDatabase(f);
       fs::permissions(f / "prefs.db", fs::perms::none);
       fs::permissions(f, fs::perms::all);
     },
     Outcome::MovedAside, "cannot be read", /*unprivileged=*/true},
};

INSTANTIATE_TEST_SUITE_P(Store, DamagedFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamageCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
