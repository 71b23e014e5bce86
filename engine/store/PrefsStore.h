#pragma once
// One persistent key-value store over one SQLite database file (WAL, synchronous=NORMAL).
//
// Every set is committed before it returns; reads come from an in-memory mirror loaded at open;
// setting a value that is already stored writes nothing. Faults never stop the game: a damaged
// file is moved aside and a fresh one started, a lock is waited for a bounded time, and a write
// that does not reach the disk keeps the value in memory and is tried again on the next set.
// All calls are thread-safe.
//
// Types: a key holds either an int or a string; the last set decides. GetInt on a string key and
// GetString on an int key return the given default (HasKey is true for both).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace store_detail {
class SqliteDatabase;
struct SqlError;
}  // namespace store_detail

struct PrefsOptions {
  std::string fileName = "prefs.db";
  // How long a set (or the open) waits for another process's lock before it reports a failure.
  std::chrono::milliseconds busyTimeout{500};
};

enum class PrefsState {
  Closed,      // never opened, or closed
  Ready,       // the database is open and writable
  Recovered,   // the file found was damaged and was moved aside; a fresh database is in use
  ReadOnly,    // values were loaded, but writes cannot reach the disk (read-only folder or file)
  MemoryOnly,  // no database could be used (locked, folder unusable): values last for this run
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
  // when it is held in memory only; it is then written again, with all other pending values, on
  // the next set and on Close.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetString(std::string_view key, std::string_view value);

  // Whether the last set reached the disk, and how many values wait for a write that succeeds.
  bool LastWriteOk() const;
  std::size_t PendingWrites() const;

  PrefsState State() const;
  std::filesystem::path DatabasePath() const;
  // Where a damaged file was moved at open; empty when nothing was moved.
  std::filesystem::path MovedAsidePath() const;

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
  bool FlushPending();
  void ReportWriteFailure(std::string_view key, const std::string& memoryOnlyReason);
  void OpenLocked(const std::filesystem::path& folder);
  bool AttachWithinBusyTimeout(store_detail::SqlError& error);
  bool AttachDatabase(bool readOnly, store_detail::SqlError& error, std::chrono::milliseconds busyWait);
  void CloseLocked();

  mutable std::mutex mutex_;
  Map values_;
  std::vector<Map::value_type*> pending_;  // nodes of values_, which keep their address
  std::unique_ptr<store_detail::SqliteDatabase> db_;
  PrefsOptions options_;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  PrefsState state_ = PrefsState::Closed;
  std::string memoryOnlyReason_;  // why sets cannot reach the disk, when db_ is missing or read-only
  std::string lastError_;         // the last failed write's error
  bool lastWriteOk_ = true;
  bool failing_ = false;  // a write failure was logged and no write has succeeded since
};

}  // namespace engine
