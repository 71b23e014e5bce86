// One game per data folder: a second copy is refused with a message that says why, and a lock
// left by a copy that died (kill -9) never blocks the next start.

#include "engine/store/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {
namespace fs = std::filesystem;
using engine::FolderLock;
using engine::FolderLockResult;
using engine::Prefs;
using engine::PrefsState;
using store_test::TempFolder;

TEST(FolderLock, ASecondLockIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  FolderLock first;
  FolderLock second;
  std::string detail;
  ASSERT_EQ(first.Acquire(folder.Path(), detail), FolderLockResult::Held);
  EXPECT_EQ(second.Acquire(folder.Path(), detail), FolderLockResult::HeldByOther);
  EXPECT_EQ(detail, "process " + std::to_string(::getpid()));
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Acquire(folder.Path(), detail), FolderLockResult::Held);
}

TEST(FolderLock, AFolderWhereNoLockFileCanBeMadeIsReportedNotRefused) {
  TempFolder folder;
  fs::create_directory(folder.Path() / FolderLock::kFileName);
  FolderLock lock;
  std::string detail;
  EXPECT_EQ(lock.Acquire(folder.Path(), detail), FolderLockResult::Unavailable);
  EXPECT_NE(detail.find(FolderLock::kFileName), std::string::npos) << detail;

  engine::LogCapture log;
  EXPECT_TRUE(Prefs::Open(folder.Path()));
  EXPECT_TRUE(log.HasFragment("cannot be locked against a second copy")) << log.Dump();
  Prefs::Close();
}

// A copy of the game in another process: takes the folder the way the game does, says so over a
// pipe, and waits to be killed.
class OtherCopy {
 public:
  explicit OtherCopy(const fs::path& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      engine::Log::SetPrinting(false);
      const char state = Prefs::Open(folder) ? 'o' : 'x';
      if (::write(fds[1], &state, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    char state = 0;
    ready_ = pid_ > 0 && ::read(fds[0], &state, 1) == 1 && state == 'o';
    ::close(fds[0]);
  }
  ~OtherCopy() { Kill(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  bool Ready() const { return ready_; }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

TEST(FolderLock, ASecondGameIsRefusedAndADeadOnesLockDoesNotBlock) {
  TempFolder folder;
  {
    ASSERT_TRUE(Prefs::Open(folder.Path()));
    ASSERT_TRUE(Prefs::SetInt("TotalGold", 4200));
    Prefs::Close();
  }
  OtherCopy other(folder.Path());
  ASSERT_TRUE(other.Ready());

  engine::LogCapture log;
  const engine::PrefsOpenResult refused = Prefs::Open(folder.Path());
  EXPECT_TRUE(refused.refused);
  EXPECT_FALSE(refused.persistent);
  EXPECT_NE(refused.message.find("another copy of the game is already running with the data folder " +
                                 folder.Path().string()),
            std::string::npos)
      << refused.message;
  EXPECT_NE(refused.message.find("(process " + std::to_string(other.Pid()) + ")"), std::string::npos)
      << refused.message;
  // Nothing of the folder is touched: no store is open, and a set stays in this process's memory.
  EXPECT_EQ(Prefs::Store().State(), PrefsState::Closed);
  EXPECT_FALSE(Prefs::SetInt("TotalGold", 0));
  Prefs::Close();
  {
    store_test::RawDb raw(folder.Db());
    EXPECT_EQ(raw.Value("TotalGold"), "4200");
  }

  other.Kill();  // its lock file stays behind, its lock does not
  EXPECT_TRUE(fs::exists(folder.Path() / FolderLock::kFileName));
  const engine::PrefsOpenResult opened = Prefs::Open(folder.Path());
  EXPECT_FALSE(opened.refused) << opened.message;
  EXPECT_TRUE(opened.persistent);
  EXPECT_EQ(Prefs::GetInt("TotalGold", 0), 4200);
  Prefs::Close();

  // Closing lets go of the folder.
  FolderLock after;
  std::string detail;
  EXPECT_EQ(after.Acquire(folder.Path(), detail), FolderLockResult::Held) << detail;
}

}  // namespace
