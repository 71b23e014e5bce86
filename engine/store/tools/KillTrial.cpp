/*
 * Each trial forks a child that makes a predictable series of writes to the store and sends the
 * index of each over a pipe once the store has accepted it, until the parent kills it after a
 * random delay. Only indexes cross the pipe, because both sides can rebuild a write from its trial
 * number and index. The parent merges the acknowledged writes into a map of expected values that
 * lasts across trials, then compares that map with what plain SQL reads from the file. The write
 * after the last acknowledgement may be present or absent.
 */
#include "engine/store/tools/KillTrial.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/Sqlite.h"

namespace engine::store_tools {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kWritesPerChild = 100000;  // keeps every value below 2^31 over 20 000 trials
// Failure codes share the pipe with write indexes, so they must stay negative: indexes run from 0
// to 99999.
constexpr std::int32_t kOpenFailed = -1;
constexpr std::int32_t kSetFailed = -2;
constexpr int kMaxProblems = 8;

// Write i of a child: an int key of 200 ("K0".."K199") or, every fourth write, a string key of 50.
struct Write {
  std::string key;
  // Says which of the next two fields holds the value; SameValue and Shown ignore the other one.
  bool isString = false;
  std::int32_t number = 0;
  std::string text;
};

// The value encodes trial and index, so an old value left on disk can't pass for a newer one. In
// trial 2, write 7 is a string (7 % 4 is 3) and puts "200007" under S1, while write 8 puts the
// number 200008 under K8. Keys repeat every 200 writes, and since 200 is a multiple of 4, a K key
// and an S key never swap turns.
Write WriteOf(int trial, std::int32_t i) {
  const std::int32_t value = trial * kWritesPerChild + i;
  if (i % 4 == 3) return {"S" + std::to_string((i / 4) % 50), true, 0, std::to_string(value)};
  return {"K" + std::to_string(i % 200), false, value, {}};
}

bool SameValue(const Write& a, const Write& b) {
  return a.isString == b.isString && (a.isString ? a.text == b.text : a.number == b.number);
}

// A write to a pipe can be interrupted or take only part of the data, so the loop resumes at the
// first unsent byte.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Runs in the forked process and leaves only through _exit, so it never falls back into the
// parent's code. The index goes out after the set has returned; a kill between the two leaves a
// write that is on disk but unacknowledged.
[[noreturn]] void RunChild(const fs::path& folder, int trial, int ackFd) {
  Log::SetPrinting(false);
  PrefsStore store;
  if (!store.Open(folder)) {
    WriteAll(ackFd, &kOpenFailed, sizeof kOpenFailed);
    ::_exit(2);
  }
  for (std::int32_t i = 0; i < kWritesPerChild; ++i) {
    const Write w = WriteOf(trial, i);
    const bool ok = w.isString ? store.SetString(w.key, w.text) : store.SetInt(w.key, w.number);
    if (!WriteAll(ackFd, ok ? &i : &kSetFailed, sizeof i)) ::_exit(4);
    if (!ok) ::_exit(3);
  }
  ::_exit(0);  // no destructors: the parent checks the state a crash leaves
}

// What the file holds, read with plain SQL so that nothing of the store's own logic is trusted.
struct DiskState {
  bool opened = false;
  std::string integrity;
  std::map<std::string, Write> values;
};

DiskState ReadDisk(const fs::path& db) {
  DiskState state;
  sql::SqlError error;
  auto raw = sql::SqlConnection::Open(db, sql::SqlOpen::ReadWrite, std::chrono::seconds(2), error);
  if (!raw) {
    state.integrity = error.Describe();
    return state;
  }
  state.opened = true;
  // Leave the WAL as the killed child left it, for the next child to start on.
  raw->SkipCheckpointOnClose();
  // RunOne accepts only the text "ok" here, so putting the error text in its place marks the trial
  // as corrupt.
  if (sql::SqlError e = raw->Query("PRAGMA integrity_check", state.integrity)) state.integrity = e.Describe();
  // An error here or in a step ends the loop early; the keys not read then count as lost in
  // RunOne.
  sql::SqlStatement s = raw->Prepare("SELECT key, kind, value FROM prefs", error);
  while (s && s.Step(error) == sql::StepResult::Row) {
    Write w;
    w.key = s.ColumnText(0);
    w.isString = s.ColumnInt(1) == 1;
    if (w.isString) {
      w.text = s.ColumnText(2);
    } else {
      w.number = static_cast<std::int32_t>(s.ColumnInt(2));
    }
    state.values[w.key] = w;
  }
  return state;
}

std::string Shown(const Write& w) { return w.isString ? "\"" + w.text + "\"" : std::to_string(w.number); }

class Trials {
 public:
  explicit Trials(const KillTrialOptions& options) : options_(options), rng_(options.seed) {}

  KillTrialReport Run() {
    std::error_code ec;
    fs::create_directories(options_.folder, ec);
    for (int t = 0; t < options_.trials; ++t) RunOne(t);
    return report_;
  }

 private:
  // Caps only the descriptions; the counters in the report go on past it.
  void Problem(std::string text) {
    if (static_cast<int>(report_.problems.size()) < kMaxProblems) report_.problems.push_back(std::move(text));
  }

  // Starts a child, kills it after a random delay, and returns the index of its last acknowledged
  // write (-1 when none).
  std::int32_t RunChildAndKill(int trial) {
    int fds[2];
    if (::pipe(fds) != 0) {
      Problem("pipe failed");
      return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      RunChild(options_.folder, trial, fds[1]);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      Problem("fork failed");
      return -1;
    }

    // The seeded generator repeats the same delays for the same seed, but how far a child gets
    // within a delay still varies from run to run.
    std::uniform_int_distribution<std::int64_t> delay(0, options_.maxDelay.count());
    const Clock::time_point killAt = Clock::now() + std::chrono::microseconds(delay(rng_));
    std::int32_t lastAck = -1;
    std::string pendingBytes;
    bool killed = false;
    for (;;) {
      // The cast drops fractions, so with 700 microseconds left the count is 0 and the child is
      // killed now.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
      if (!killed && left.count() <= 0) {
        ::kill(pid, SIGKILL);
        killed = true;
      }
      pollfd p{fds[0], POLLIN, 0};
      // The extra millisecond makes up for the dropped fraction: with 5.3 ms left it waits 6, so
      // poll doesn't time out just before the deadline and spin. After the kill it waits without
      // limit, because the child's death closes the last write end and wakes it.
      const int ready = ::poll(&p, 1, killed ? -1 : static_cast<int>(left.count()) + 1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the child is gone and the pipe is drained
      pendingBytes.append(buffer, static_cast<std::size_t>(n));
      std::size_t used = 0;
      // A read may end in the middle of an index. Of 10 bytes, two whole indexes are handled and
      // the last 2 bytes wait for the next read.
      for (; used + sizeof(std::int32_t) <= pendingBytes.size(); used += sizeof(std::int32_t)) {
        std::int32_t ack;
        std::memcpy(&ack, pendingBytes.data() + used, sizeof ack);
        if (ack == kOpenFailed || ack == kSetFailed) {
          ++report_.failedSets;
          Problem("trial " + std::to_string(trial) + ": the child's " +
                  (ack == kOpenFailed ? std::string("open") : "set " + std::to_string(lastAck + 1)) +
                  " reported a failure");
        } else if (ack != lastAck + 1) {
          Problem("trial " + std::to_string(trial) + ": acknowledgement out of order");
        } else {
          lastAck = ack;
        }
      }
      pendingBytes.erase(0, used);
    }
    ::close(fds[0]);
    // Reached when the pipe ended before the deadline. The pid can't belong to another process
    // yet, since the child has not been reaped, and the wait below needs it to be dead.
    if (!killed) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return lastAck;
  }

  void RunOne(int trial) {
    const std::int32_t lastAck = RunChildAndKill(trial);
    ++report_.trials;
    // With no acknowledgement lastAck is -1, which adds 0 here and skips the loop below.
    report_.acknowledged += lastAck + 1;
    if (lastAck < 0) ++report_.killedBeforeFirstAck;
    for (std::int32_t i = 0; i <= lastAck; ++i) {
      Write w = WriteOf(trial, i);
      expected_[w.key] = std::move(w);
    }
    const Write inFlight = WriteOf(trial, lastAck + 1);  // may or may not have reached the disk

    const fs::path db = options_.folder / "prefs.db";
    std::error_code ec;
    if (!fs::exists(db, ec)) {
      // A child killed before its first acknowledgement may not have created the file yet, so its
      // absence matters only once something is expected.
      if (!expected_.empty()) {
        report_.lost += static_cast<int>(expected_.size());
        Problem("trial " + std::to_string(trial) + ": the database file is gone");
      }
      return;
    }
    const DiskState disk = ReadDisk(db);
    bool corrupt = !disk.opened || disk.integrity != "ok";
    if (corrupt) Problem("trial " + std::to_string(trial) + ": integrity_check: " + disk.integrity);

    int lost = 0;
    for (auto& [key, want] : expected_) {
      const auto found = disk.values.find(key);
      if (found != disk.values.end() && SameValue(found->second, want)) continue;
      // The set committed but the kill came before its acknowledgement. Say trial 0 left 5 in K5
      // and trial 1 died after acknowledging write 4: K5 may then hold 5 or 100005. Whichever is
      // found must become the expected value, or the next trial would report a false loss.
      if (found != disk.values.end() && key == inFlight.key && SameValue(found->second, inFlight)) {
        want = inFlight;
        continue;
      }
      ++lost;
      Problem("trial " + std::to_string(trial) + ": \"" + key + "\" should be " + Shown(want) + ", is " +
              (found == disk.values.end() ? std::string("absent") : Shown(found->second)));
    }
    // The same case for a key that no acknowledged write has set yet, which the loop above can't
    // meet.
    if (expected_.find(inFlight.key) == expected_.end()) {
      const auto found = disk.values.find(inFlight.key);
      if (found != disk.values.end() && SameValue(found->second, inFlight))
        expected_[inFlight.key] = inFlight;
    }
    report_.lost += lost;

    // Every tenth trial the game itself reopens the store, as a restart would: it must find a
    // healthy file (nothing moved aside, no error) holding the same values, and its close
    // checkpoints the WAL.
    if (trial % 10 == 9) {
      LogCapture log;
      PrefsStore store;
      store.Open(options_.folder);
      if (store.State() != PrefsState::Ready || log.CountLevel(LogLevel::Error) > 0) {
        corrupt = true;
        Problem("trial " + std::to_string(trial) + ": reopening the store: " + log.Dump());
      }
      for (const auto& [key, want] : expected_) {
        // The fallbacks must not pass for stored values: "<absent>" is never written, but 0 is
        // (write 0 of trial 0), so numbers need HasKey as well.
        const bool same = want.isString ? store.GetString(key, "<absent>") == want.text
                                        : store.HasKey(key) && store.GetInt(key, 0) == want.number;
        if (!same) {
          corrupt = true;
          Problem("trial " + std::to_string(trial) + ": the store reads \"" + key +
                  "\" differently from SQL");
        }
      }
    }
    for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".broken-") != std::string::npos || name.find(".stray-") != std::string::npos) {
        corrupt = true;
        Problem("trial " + std::to_string(trial) + ": the store moved a file aside: " + name);
      }
    }
    // Counted once per trial, however many of the checks above failed.
    if (corrupt) ++report_.corrupt;
  }

  KillTrialOptions options_;
  std::mt19937 rng_;
  KillTrialReport report_;
  std::map<std::string, Write> expected_;  // key -> last acknowledged value
};

}  // namespace

KillTrialReport RunKillTrials(const KillTrialOptions& options) { return Trials(options).Run(); }

std::string Summary(const KillTrialReport& report) {
  return std::to_string(report.trials) + " trials, " + std::to_string(report.lost) + " lost, " +
         std::to_string(report.corrupt) + " corrupt";
}

}  // namespace engine::store_tools
