// Writes that do not reach the disk: a full disk and a database locked by another process. The
// value must stay served from memory, the set must say it failed, the log must say why, and the
// next set must write it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsOptions;
using engine::PrefsState;
using engine::PrefsStore;
using store_test::RawDb;
using store_test::TempFolder;
using Clock = std::chrono::steady_clock;

// While it lives, every write to a regular file by this process past `room` bytes fails (EFBIG),
// exactly where a full disk fails (ENOSPC): SQLite's write of the WAL frame. Root is bound by it
// too. (So is stderr when it is redirected to a file: lines printed meanwhile may be missing there.)
class DiskFull {
 public:
  explicit DiskFull(rlim_t room = 1) {
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);  // or the kernel kills the process at the write
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = room;
    active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~DiskFull() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
  bool Active() const { return active_; }

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = nullptr;
  bool active_ = false;
};

TEST(StoreWriteFault, AFullDiskKeepsTheValueInMemoryAndTheNextSetWritesIt) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  ASSERT_TRUE(store.SetInt("TotalGold", 100));
  LogCapture log;
  {
    DiskFull full;
    ASSERT_TRUE(full.Active());
    EXPECT_FALSE(store.SetInt("TotalGold", 600));
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_EQ(store.PendingWrites(), 1u);
    EXPECT_EQ(store.GetInt("TotalGold", 0), 600);  // served from memory for the run
    EXPECT_FALSE(store.SetString("LastRewarded", "638412345678901234"));
    EXPECT_EQ(store.GetString("LastRewarded", "0"), "638412345678901234");
    EXPECT_EQ(store.PendingWrites(), 2u);
    // Setting the same value again is still a retry while it is not on disk.
    EXPECT_FALSE(store.SetInt("TotalGold", 600));
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "one error for the run of failures\n" << log.Dump();
  EXPECT_TRUE(log.HasFragment("\"TotalGold\" could not be saved to " + folder.Db().string())) << log.Dump();
  EXPECT_TRUE(log.HasFragment("written again on the next set")) << log.Dump();
  {
    RawDb raw(folder.Db());
    EXPECT_EQ(raw.Value("TotalGold"), "100");
    EXPECT_EQ(raw.Value("LastRewarded"), "<absent>");
  }

  // Room again: the next set, of any key, writes everything pending in one transaction.
  EXPECT_TRUE(store.SetInt("TotalCash", 5));
  EXPECT_TRUE(store.LastWriteOk());
  EXPECT_EQ(store.PendingWrites(), 0u);
  EXPECT_TRUE(log.HasFragment("3 pending values saved")) << log.Dump();
  {
    RawDb raw(folder.Db());
    EXPECT_EQ(raw.Value("TotalGold"), "600");
    EXPECT_EQ(raw.Value("LastRewarded"), "638412345678901234");
    EXPECT_EQ(raw.Value("TotalCash"), "5");
    EXPECT_EQ(raw.Integrity(), "ok");
  }
  store.Close();
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(folder.Path()));
  EXPECT_EQ(reopened.GetInt("TotalGold", 0), 600);
}

TEST(StoreWriteFault, AFullDiskAtOpenIsWaitedOutAndTheNextSetWritesOnceThereIsRoom) {
  struct Case {
    const char* name;
    bool withProgress;  // a database holding TotalGold = 4200 is there before the disk fills
  };
  for (const Case& c : {Case{"no database yet", false}, Case{"a database with progress", true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.withProgress) {
      PrefsStore first;
      ASSERT_TRUE(first.Open(folder.Path()));
      ASSERT_TRUE(first.SetInt("TotalGold", 4200));
    }
    PrefsOptions options;
    options.reopenInterval = std::chrono::milliseconds(0);
    PrefsStore store;
    LogCapture log;
    {
      DiskFull full;
      ASSERT_TRUE(full.Active());
      EXPECT_FALSE(store.Open(folder.Path(), options));
      EXPECT_EQ(store.GetInt("TotalGold", 0), c.withProgress ? 4200 : 0)
          << "progress is read before anything is written";
      EXPECT_FALSE(store.SetInt("TotalCash", 5));
      EXPECT_FALSE(store.SetInt("TotalCash", 6));
      EXPECT_EQ(store.GetInt("TotalCash", 0), 6);
    }
    EXPECT_TRUE(store.SetInt("Unlocked0", 1));
    EXPECT_EQ(store.State(), PrefsState::Ready);
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_TRUE(log.HasFragment("can be written again")) << log.Dump();
    store.Close();
    RawDb raw(folder.Db());
    EXPECT_EQ(raw.Value("TotalCash"), "6");
    EXPECT_EQ(raw.Value("Unlocked0"), "1");
    EXPECT_EQ(raw.Value("TotalGold"), c.withProgress ? "4200" : "<absent>");
    EXPECT_EQ(raw.Integrity(), "ok");
  }
}

TEST(StoreWriteFault, ABacklogLargerThanTheRoomLeftDoesNotBlockLaterSets) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  ASSERT_TRUE(store.SetInt("TotalGold", 1));
  constexpr int kBig = 40;
  auto bigValue = [](int i) { return std::string(4000, static_cast<char>('a' + i % 26)); };
  {
    DiskFull full;
    for (int i = 0; i < kBig; ++i) EXPECT_FALSE(store.SetString("Outfit" + std::to_string(i), bigValue(i)));
  }
  ASSERT_EQ(store.PendingWrites(), static_cast<std::size_t>(kBig));
  {
    // Room for a handful of WAL frames: enough for one small set, far from the 160 KB backlog.
    std::error_code ec;
    const auto wal = fs::file_size(fs::path(folder.Db().string() + "-wal"), ec);
    ASSERT_FALSE(ec);
    DiskFull almost(wal + rlim_t{3} * (4096 + 24));
    EXPECT_TRUE(store.SetInt("TotalGold", 2)) << "a small set lands although the backlog does not fit";
    EXPECT_TRUE(store.LastWriteOk());
    EXPECT_GT(store.PendingWrites(), 0u);
  }
  {
    RawDb raw(folder.Db());
    EXPECT_EQ(raw.Value("TotalGold"), "2");
  }
  EXPECT_TRUE(store.SetInt("TotalGold", 3));
  EXPECT_EQ(store.PendingWrites(), 0u);
  RawDb raw(folder.Db());
  for (int i = 0; i < kBig; ++i) EXPECT_EQ(raw.Value("Outfit" + std::to_string(i)), bigValue(i)) << i;
  EXPECT_EQ(raw.Integrity(), "ok");
}

TEST(StoreWriteFault, AFileSizeLimitFailsTheSetInsteadOfKillingTheGame) {
  TempFolder folder;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);  // what a freshly started game has
    engine::Log::SetPrinting(false);
    PrefsStore store;
    if (!store.Open(folder.Path())) ::_exit(2);
    rlimit limited{};
    ::getrlimit(RLIMIT_FSIZE, &limited);
    limited.rlim_cur = 1;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) ::_exit(3);
    const bool saved = store.SetInt("TotalGold", 600);
    const bool kept = store.GetInt("TotalGold", 0) == 600 && store.PendingWrites() == 1;
    ::_exit(!saved && kept ? 0 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(StoreWriteFault, AnUnchangedSetRetriesWhatIsPending) {
  TempFolder folder;
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  ASSERT_TRUE(store.SetInt("Unlocked0", 1));
  LogCapture log;
  {
    DiskFull full;
    EXPECT_FALSE(store.SetInt("TotalGold", 600));
  }
  EXPECT_TRUE(store.SetInt("Unlocked0", 1));  // unchanged itself, but the pending gold goes out
  EXPECT_EQ(store.PendingWrites(), 0u);
  RawDb raw(folder.Db());
  EXPECT_EQ(raw.Value("TotalGold"), "600");
}

TEST(StoreWriteFault, CloseWritesWhatIsPendingOrLogsWhatIsLost) {
  TempFolder folder;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    {
      DiskFull full;
      EXPECT_FALSE(store.SetInt("TotalGold", 600));
    }
    store.Close();  // room again by now: the close saves it
  }
  {
    RawDb raw(folder.Db());
    EXPECT_EQ(raw.Value("TotalGold"), "600");
  }
  LogCapture log;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    DiskFull full;
    EXPECT_FALSE(store.SetInt("TotalGold", 700));
    store.Close();
  }
  EXPECT_TRUE(
      log.HasFragment("1 changed values could not be saved to " + folder.Db().string() + " and are lost"))
      << log.Dump();
  RawDb raw(folder.Db());
  EXPECT_EQ(raw.Value("TotalGold"), "600");
  EXPECT_EQ(raw.Integrity(), "ok");
}

// Another process that takes a lock on the database when told, and lets go when told. It is
// started before this process opens any connection: SQLite's locks must not be inherited.
class Locker {
 public:
  enum class Kind {
    WriteTransaction,  // BEGIN IMMEDIATE held open: writers wait, readers go on (WAL)
    Exclusive,         // locking_mode=EXCLUSIVE: nobody else can even read
  };
  Locker(const fs::path& db, Kind kind) {
    int toChild[2];
    int toParent[2];
    if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(toParent[0]);
      RunChild(db, kind, toChild[0], toParent[1]);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    out_ = toChild[1];
    in_ = toParent[0];
  }
  ~Locker() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
    ::close(in_);
  }
  Locker(const Locker&) = delete;
  Locker& operator=(const Locker&) = delete;

  bool Lock() { return Ask('L') == 'l'; }
  bool Release() {
    const bool released = Ask('R') == 'r';
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return released;
  }

 private:
  char Ask(char command) {
    char answer = 0;
    if (::write(out_, &command, 1) != 1 || ::read(in_, &answer, 1) != 1) return 0;
    return answer;
  }

  [[noreturn]] static void RunChild(const fs::path& db, Kind kind, int in, int out) {
    char command = 0;
    if (::read(in, &command, 1) != 1 || command != 'L') ::_exit(1);
    engine::sql::SqlError error;
    auto raw =
        engine::sql::SqlConnection::Open(db, engine::sql::SqlOpen::ReadWrite, std::chrono::seconds(0), error);
    const char* sql = kind == Kind::Exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                "INSERT INTO prefs VALUES ('LockerWasHere', 0, 1)"
                                              : "BEGIN IMMEDIATE";
    const bool locked = raw && !raw->Exec(sql);
    const char reply = locked ? 'l' : 'e';
    if (::write(out, &reply, 1) != 1) ::_exit(1);
    if (::read(in, &command, 1) != 1 || command != 'R') ::_exit(1);
    if (raw) static_cast<void>(raw->Exec("ROLLBACK"));
    raw.reset();
    const char done = 'r';
    ::_exit(::write(out, &done, 1) == 1 ? 0 : 1);
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int in_ = -1;
};

void MakeDatabaseWithGold(const fs::path& folder) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(folder));
  ASSERT_TRUE(store.SetInt("TotalGold", 4200));
}

TEST(StoreWriteFault, ALockedDatabaseIsWaitedForABoundedTimeThenTheSetFailsAndIsRetried) {
  TempFolder folder;
  MakeDatabaseWithGold(folder.Path());
  Locker locker(folder.Db(), Locker::Kind::WriteTransaction);

  PrefsStore store;
  PrefsOptions options;
  options.busyTimeout = std::chrono::milliseconds(300);
  ASSERT_TRUE(store.Open(folder.Path(), options));
  ASSERT_TRUE(locker.Lock());
  LogCapture log;
  const auto start = Clock::now();
  EXPECT_FALSE(store.SetInt("TotalGold", 4700));
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, options.busyTimeout + std::chrono::seconds(1));
  EXPECT_EQ(store.GetInt("TotalGold", 0), 4700);
  EXPECT_EQ(store.PendingWrites(), 1u);
  EXPECT_TRUE(log.HasFragment("still locked by another process after 300 ms")) << log.Dump();
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << log.Dump();

  ASSERT_TRUE(locker.Release());
  EXPECT_TRUE(store.SetInt("TotalCash", 1));
  EXPECT_EQ(store.PendingWrites(), 0u);
  RawDb raw(folder.Db());
  EXPECT_EQ(raw.Value("TotalGold"), "4700");
  EXPECT_EQ(raw.Value("TotalCash"), "1");
}

TEST(StoreWriteFault, ADatabaseLockedAtOpenKeepsTheRunInMemoryAndTheFileUntouched) {
  TempFolder folder;
  MakeDatabaseWithGold(folder.Path());
  Locker locker(folder.Db(), Locker::Kind::Exclusive);
  ASSERT_TRUE(locker.Lock());

  LogCapture log;
  PrefsStore store;
  PrefsOptions options;
  options.busyTimeout = std::chrono::milliseconds(300);
  const auto start = Clock::now();
  EXPECT_FALSE(store.Open(folder.Path(), options));
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, options.busyTimeout + std::chrono::seconds(1));
  EXPECT_EQ(store.State(), PrefsState::MemoryOnly);
  EXPECT_TRUE(log.HasFragment("still locked by another process after 300 ms")) << log.Dump();
  EXPECT_TRUE(log.HasFragment("progress of this run is kept in memory only")) << log.Dump();
  // The game runs on, but never writes defaults over progress it could not read.
  EXPECT_FALSE(store.SetInt("TotalGold", store.GetInt("TotalGold", 0) + 500));
  EXPECT_EQ(store.GetInt("TotalGold", 0), 500);
  store.Close();

  ASSERT_TRUE(locker.Release());
  EXPECT_TRUE(store_test::ReadBytes(folder.Db()).size() > 0);
  PrefsStore next;
  ASSERT_TRUE(next.Open(folder.Path()));
  EXPECT_EQ(next.State(), PrefsState::Ready);
  EXPECT_EQ(next.GetInt("TotalGold", 0), 4200);
  EXPECT_TRUE(next.MovedAsidePath().empty());
}

}  // namespace
