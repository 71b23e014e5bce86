#pragma once
// One persistent key-value store over one SQLite database file (WAL, synchronous=FULL, so an
// acknowledged set survives a power cut). The WAL is checkpointed on a worker thread, never
// inside a set.
//
// Every set is committed before it returns; reads come from an in-memory mirror loaded at open;
// setting a value that is already stored writes nothing. Faults never stop the game: a damaged
// file (or a link to nothing) is moved aside and a fresh one started, a lock is waited for a
// bounded time, and a write that does not reach the disk keeps the value in memory and is tried
// again on later sets. A full disk (or a file size limit: the store ignores SIGXFSZ, so such a
// write fails with EFBIG instead of killing the game) is recovered from once there is room,
// whether it struck at open or mid-run. All calls are thread-safe.
//
// Types: a key holds either an int or a string; the last set decides. GetInt on a string key and
// GetString on an int key return the given default (HasKey is true for both).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace store_detail {
class PrefsDatabase;
}  // namespace store_detail
namespace sql {
struct SqlError;
}  // namespace sql

struct PrefsOptions {
  std::string fileName = "prefs.db";
  // How long a set (or the open) waits for another process's lock before it reports a failure.
  std::chrono::milliseconds busyTimeout{500};
  // After a full disk at open, how often a set tries to open the database again.
  std::chrono::milliseconds reopenInterval{1000};
};

enum class PrefsState {
  Closed,      // never opened, or closed
  Ready,       // the database is open and writable
  Recovered,   // the file found was damaged and was moved aside; a fresh database is in use
  ReadOnly,    // values were loaded, but writes cannot reach the disk (read-only folder or file, or
               // a full disk: then a later set opens it for writing once there is room)
  MemoryOnly,  // no database could be used (locked, folder unusable): values last for this run;
               // when the disk was full before any file existed, a later set opens it once there is room
};

class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens <folder>/<fileName> (creating both when missing), closing whatever was open before.
  // Never throws and never leaves the store unusable; returns true when writes can reach the disk
  // (Ready or Recovered). Every fault is logged as an error.
  bool Open(const std::filesystem::path& folder, const PrefsOptions& options = {});
  // Tries the pending writes once more, then closes the database and empties the mirror.
  void Close();

  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;
  bool HasKey(std::string_view key) const;

  // True once the value is committed to the database (or was already stored unchanged). False
  // when it is held in memory only; it is then written again on the next set and on Close. The
  // set's own value goes first, then the other pending values in pieces of bounded size, so a
  // backlog larger than the room left on the disk never keeps a small set from landing.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetString(std::string_view key, std::string_view value);

  // Whether the last set reached the disk, and how many values wait for a write that succeeds.
  bool LastWriteOk() const;
  std::size_t PendingWrites() const;

  PrefsState State() const;
  std::filesystem::path DatabasePath() const;
  // Where a damaged file was moved at open; empty when nothing was moved.
  std::filesystem::path MovedAsidePath() const;
  // WAL checkpoints the worker has finished since the open (for tests and benchmarks).
  int CheckpointsCompleted() const;

 private:
  struct Entry {
    std::string text;
    std::int32_t number = 0;
    bool isString = false;
    bool pending = false;  // changed in memory, not yet committed
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  bool Set(std::string_view key, bool isString, std::int32_t number, std::string_view text);
  bool Write(std::span<Map::value_type* const> nodes);
  // Writes the pending values in pieces; stops at the first piece that fails unless `all`.
  void RetryPending(bool all);
  void NoteSaved(std::size_t count);
  void ReportWriteFailure(std::string_view key, const std::string& memoryOnlyReason);
  void OpenLocked(const std::filesystem::path& folder);
  bool MoveAside(const char* tag, const std::string& reason, const std::filesystem::path& shown);
  void TryReopen();
  bool AttachWithinBusyTimeout(sql::SqlError& error);
  bool AttachDatabase(bool readOnly, sql::SqlError& error, std::chrono::milliseconds busyWait);
  void CloseLocked();

  mutable std::mutex mutex_;
  Map values_;
  std::vector<Map::value_type*> pending_;  // nodes of values_, which keep their address
  std::unique_ptr<store_detail::PrefsDatabase> db_;
  PrefsOptions options_;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  PrefsState state_ = PrefsState::Closed;
  std::string memoryOnlyReason_;  // why sets cannot reach the disk, when db_ is missing or read-only
  std::string lastError_;         // the last failed write's error
  bool lastWriteOk_ = true;
  bool failing_ = false;  // a write failure was logged and values are still pending since
  std::size_t savedSinceFailure_ = 0;
  bool reopenWhenRoom_ = false;  // the open failed for want of disk space; sets try it again
  std::chrono::steady_clock::time_point lastReopen_{};
};

}  // namespace engine
