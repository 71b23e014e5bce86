#include "engine/store/PrefsStore.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/PrefsDatabase.h"
#include "engine/store/StoreFiles.h"

namespace engine {
namespace fs = std::filesystem;
using sql::Fault;
using sql::SqlError;
using store_detail::OpenMode;

namespace {

constexpr const char* kNotOpen = "the store is not open";
// A retry transaction carries at most this much key and value text (and at least one value).
constexpr std::size_t kRetryPieceBytes = std::size_t{16} * 1024;

std::string Describe(const SqlError& error, std::chrono::milliseconds busyTimeout) {
  std::string text = error.Describe();
  if (error.fault == Fault::Locked) {
    text += ", still locked by another process after " + std::to_string(busyTimeout.count()) + " ms";
  }
  return text;
}

}  // namespace

PrefsStore::PrefsStore() : memoryOnlyReason_(kNotOpen) {}

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const fs::path& folder, const PrefsOptions& options) {
  store_files::IgnoreFileSizeSignal();
  std::lock_guard lock(mutex_);
  CloseLocked();
  options_ = options;
  OpenLocked(folder);
  return state_ == PrefsState::Ready || state_ == PrefsState::Recovered;
}

void PrefsStore::Close() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

void PrefsStore::CloseLocked() {
  if (!pending_.empty() && db_ && db_->Writable()) RetryPending(true);
  if (!pending_.empty() && path_.empty()) {
    Log::Error("prefs: {} changed values are lost: {}", pending_.size(), memoryOnlyReason_);
  } else if (!pending_.empty()) {
    Log::Error("prefs: {} changed values could not be saved to {} and are lost ({})", pending_.size(),
               path_.string(), db_ && db_->Writable() ? lastError_ : memoryOnlyReason_);
  }
  db_.reset();
  pending_.clear();
  values_.clear();
  state_ = PrefsState::Closed;
  memoryOnlyReason_ = kNotOpen;
  lastError_.clear();
  lastWriteOk_ = true;
  failing_ = false;
  savedSinceFailure_ = 0;
  reopenWhenRoom_ = false;
}

// Moves the file found aside for recovery; false (and memory only) when it could not be moved.
bool PrefsStore::MoveAside(const char* tag, const std::string& reason, const fs::path& shown) {
  const fs::path aside = store_files::AsideName(path_, tag);
  std::string error;
  if (!store_files::MoveAside(path_, aside, error)) {
    Log::Error("prefs: {} {}, and it cannot be moved aside ({}); progress of this run is kept in memory only",
               shown.string(), reason, error);
    memoryOnlyReason_ = shown.string() + " " + reason;
    state_ = PrefsState::MemoryOnly;
    return false;
  }
  movedAside_ = shown == path_ ? aside : store_files::WalOf(aside);
  Log::Error("prefs: {} {}; moved aside to {} and starting a fresh store", shown.string(), reason,
             movedAside_.string());
  return true;
}

void PrefsStore::OpenLocked(const fs::path& folder) {
  using store_files::WalOf;
  path_ = folder / options_.fileName;
  movedAside_.clear();
  std::error_code ec;
  fs::create_directories(folder, ec);  // a failure shows up, with a better message, in the open below

  // Files SQLite would misread or fail on forever: deal with them before it sees them.
  const fs::file_status status = fs::status(path_, ec);
  const bool exists = fs::exists(status);
  if (!exists && fs::is_symlink(fs::symlink_status(path_, ec))) {
    // SQLite would follow it and make the store wherever it points, or fail there on every run.
    if (!MoveAside("broken", "is a link to nothing", path_)) return;
  } else if (!exists && fs::exists(WalOf(path_), ec)) {
    // Replaying a WAL into a database it does not belong to would make a corrupt file.
    if (!MoveAside("stray", "has no database beside it", WalOf(path_))) return;
  } else if (exists && !fs::is_regular_file(status)) {
    if (!MoveAside("broken", "is not a regular file", path_)) return;
  } else if (exists && !store_files::IsReadableFile(path_) && store_files::IsWritableFolder(folder)) {
    if (!MoveAside("broken", "cannot be read", path_)) return;
  } else if (exists && fs::file_size(path_, ec) == 0 && !fs::exists(WalOf(path_), ec)) {
    Log::Warning("prefs: {} is empty; starting a fresh store", path_.string());
  }
  // Whether there is progress on disk that this run must read before it may write.
  const bool hadFile = fs::exists(path_, ec) && fs::file_size(path_, ec) > 0;

  SqlError error;
  if (AttachWithinBusyTimeout(error)) {
    state_ = movedAside_.empty() ? PrefsState::Ready : PrefsState::Recovered;
    return;
  }
  if (error.fault == Fault::Damaged && movedAside_.empty()) {
    if (!MoveAside("broken", "is damaged: " + Describe(error, options_.busyTimeout), path_)) return;
    if (AttachWithinBusyTimeout(error)) {
      state_ = PrefsState::Recovered;
      return;
    }
  }

  state_ = PrefsState::MemoryOnly;
  memoryOnlyReason_ = path_.string() + ": " + Describe(error, options_.busyTimeout);
  if (error.fault == Fault::Locked) {
    // Writing over a database we could not read would replace the player's progress with
    // defaults, so this run keeps its changes in memory instead.
    Log::Error("prefs: {} cannot be opened: {}; progress of this run is kept in memory only", path_.string(),
               Describe(error, options_.busyTimeout));
    return;
  }
  const bool noSpace = error.fault == Fault::NoSpace;
  if ((error.fault == Fault::CannotWrite || noSpace) && fs::exists(path_, ec)) {
    SqlError readError;
    if (AttachDatabase(true, readError, options_.busyTimeout)) {
      state_ = PrefsState::ReadOnly;
      reopenWhenRoom_ = noSpace;
      lastReopen_ = std::chrono::steady_clock::now();
      if (noSpace) {
        memoryOnlyReason_ = path_.string() + ": " + Describe(error, options_.busyTimeout);
        Log::Error(
            "prefs: {} cannot be written: {}; its values are loaded, and changes are kept in memory until "
            "the disk has room again",
            path_.string(), Describe(error, options_.busyTimeout));
      } else {
        Log::Error(
            "prefs: {} cannot be written: {}; its values are loaded read-only and changes of this run "
            "will not be saved",
            path_.string(), Describe(error, options_.busyTimeout));
      }
      return;
    }
  }
  // With nothing on disk yet, nothing can be overwritten: a full disk is waited out.
  reopenWhenRoom_ = noSpace && !hadFile;
  lastReopen_ = std::chrono::steady_clock::now();
  Log::Error("prefs: {} cannot be opened: {}; progress of this run is kept in memory {}", path_.string(),
             Describe(error, options_.busyTimeout),
             reopenWhenRoom_ ? "until the disk has room again" : "only");
}

void PrefsStore::TryReopen() {
  const auto now = std::chrono::steady_clock::now();
  if (!reopenWhenRoom_ || now - lastReopen_ < options_.reopenInterval) return;
  lastReopen_ = now;
  SqlError error;
  if (!AttachWithinBusyTimeout(error)) return;  // still no room: the sets stay in memory
  reopenWhenRoom_ = false;
  state_ = movedAside_.empty() ? PrefsState::Ready : PrefsState::Recovered;
  memoryOnlyReason_.clear();
  Log::Info("prefs: {} can be written again", path_.string());
}

bool PrefsStore::AttachWithinBusyTimeout(SqlError& error) {
  // SQLite's busy handler covers waiting for a lock, but not a deadlock: two processes that
  // switch a fresh file to WAL at the same moment both hold a read lock, and one of them is told
  // "busy" at once. Trying the whole open again, until the same deadline, resolves it.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + options_.busyTimeout;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (AttachDatabase(false, error, std::max(left, std::chrono::milliseconds(1)))) return true;
    if (error.fault != Fault::Locked || Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool PrefsStore::AttachDatabase(bool readOnly, SqlError& error, std::chrono::milliseconds busyWait) {
  using namespace store_detail;
  std::unique_ptr<PrefsDatabase> db;
  std::vector<LoadedRow> rows;
  // A WAL database in a folder where not even the -shm index can be made opens only as immutable.
  const OpenMode modes[] = {readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite, OpenMode::Immutable};
  for (OpenMode mode : std::span(modes, readOnly ? 2 : 1)) {
    rows.clear();
    db = PrefsDatabase::Open(path_, mode, busyWait, error);
    // Sets get the whole timeout each; only the open shares one deadline between its attempts.
    if (db) db->SetBusyTimeout(options_.busyTimeout);
    if (db) error = db->LoadAll(rows);
    if (db && !error) break;
    if (db) db->SkipCheckpointOnClose();
    db.reset();
  }
  if (!db) return false;

  // Values changed in memory meanwhile (a reopen after a full disk) are newer than the file's.
  for (LoadedRow& row : rows) {
    const bool fits = row.kind != kKindInt || (row.number >= std::numeric_limits<std::int32_t>::min() &&
                                               row.number <= std::numeric_limits<std::int32_t>::max());
    if (!row.valueTypeMatches || !fits) {
      Log::Warning("prefs: ignoring key \"{}\" in {}: its stored value is not a 32-bit int or a string",
                   row.key, path_.string());
      continue;
    }
    const auto it = values_.find(row.key);
    if (it != values_.end() && it->second.pending) continue;
    Entry entry;
    entry.isString = row.kind == kKindString;
    entry.number = static_cast<std::int32_t>(row.number);
    entry.text = std::move(row.text);
    values_.insert_or_assign(std::move(row.key), std::move(entry));
  }
  db_ = std::move(db);
  if (readOnly) memoryOnlyReason_ = path_.string() + " is open read-only";
  return true;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() || it->second.isString ? fallback : it->second.number;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() || !it->second.isString ? std::string(fallback) : it->second.text;
}

bool PrefsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value) { return Set(key, false, value, {}); }

bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Set(key, true, 0, value); }

bool PrefsStore::Set(std::string_view key, bool isString, std::int32_t number, std::string_view text) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{}).first;
  } else {
    const Entry& e = it->second;
    const bool same = e.isString == isString && (isString ? e.text == text : e.number == number);
    if (same && !e.pending) {
      // Already on disk: nothing to write for this key, but earlier failures still get their retry.
      if (!pending_.empty()) {
        TryReopen();
        RetryPending(false);
      }
      lastWriteOk_ = true;
      return true;
    }
  }
  Entry& entry = it->second;
  entry.isString = isString;
  entry.number = isString ? 0 : number;
  entry.text.assign(isString ? text : std::string_view());
  if (!entry.pending) {
    entry.pending = true;
    pending_.push_back(&*it);
  }
  if (!db_ || !db_->Writable()) TryReopen();
  Map::value_type* const node = &*it;
  if (Write(std::span(&node, 1))) {
    RetryPending(false);
    lastWriteOk_ = true;
    return true;
  }
  lastWriteOk_ = false;
  ReportWriteFailure(key, memoryOnlyReason_);
  return false;
}

bool PrefsStore::Write(std::span<Map::value_type* const> nodes) {
  using store_detail::StoredValue;
  if (!db_ || !db_->Writable()) return false;
  auto stored = [](const Map::value_type* node) {
    const Entry& e = node->second;
    return StoredValue{node->first, e.isString ? store_detail::kKindString : store_detail::kKindInt, e.number,
                       e.text};
  };
  SqlError error;
  if (nodes.size() == 1) {
    const StoredValue one = stored(nodes.front());
    error = db_->WriteAll(std::span(&one, 1));
  } else {
    std::vector<StoredValue> all;
    all.reserve(nodes.size());
    for (const Map::value_type* node : nodes) all.push_back(stored(node));
    error = db_->WriteAll(all);
  }
  if (error) {
    lastError_ = Describe(error, options_.busyTimeout);
    return false;
  }
  for (Map::value_type* node : nodes) node->second.pending = false;
  std::erase_if(pending_, [](const Map::value_type* node) { return !node->second.pending; });
  NoteSaved(nodes.size());
  return true;
}

void PrefsStore::RetryPending(bool all) {
  // Oldest first, a piece at a time: a backlog built up while the disk was full may be larger
  // than the room that comes back, and must not turn every later set into a failure.
  std::vector<Map::value_type*> queue = pending_;
  std::vector<Map::value_type*> failed;
  std::size_t next = 0;
  while (next < queue.size()) {
    std::size_t end = next;
    std::size_t bytes = 0;
    while (end < queue.size() &&
           (end == next ||
            bytes + queue[end]->first.size() + queue[end]->second.text.size() <= kRetryPieceBytes)) {
      bytes += queue[end]->first.size() + queue[end]->second.text.size();
      ++end;
    }
    const std::span piece(queue.data() + next, end - next);
    if (!Write(piece)) {
      failed.insert(failed.end(), piece.begin(), piece.end());
      if (!all) break;
    }
    next = end;
  }
  if (failed.empty()) return;
  // The piece that did not fit goes last, so the next retry starts with values that may.
  std::erase_if(pending_,
                [&](const Map::value_type* n) { return std::ranges::find(failed, n) != failed.end(); });
  pending_.insert(pending_.end(), failed.begin(), failed.end());
}

void PrefsStore::NoteSaved(std::size_t count) {
  if (!failing_) return;
  savedSinceFailure_ += count;
  if (!pending_.empty()) return;
  Log::Info("prefs: writes reach {} again; {} pending values saved", path_.string(), savedSinceFailure_);
  failing_ = false;
  savedSinceFailure_ = 0;
}

void PrefsStore::ReportWriteFailure(std::string_view key, const std::string& memoryOnlyReason) {
  // One error per run of failures: a locked or full disk would otherwise log on every coin.
  if (failing_) return;
  failing_ = true;
  savedSinceFailure_ = 0;
  if (db_ && db_->Writable()) {
    Log::Error(
        "prefs: \"{}\" could not be saved to {}: {}; the value is kept in memory and written again on "
        "the next set",
        key, path_.string(), lastError_);
  } else if (reopenWhenRoom_) {
    Log::Error("prefs: \"{}\" is kept in memory until {} can be written again ({})", key, path_.string(),
               memoryOnlyReason);
  } else {
    Log::Error("prefs: \"{}\" is kept in memory only and will not be saved ({})", key, memoryOnlyReason);
  }
}

bool PrefsStore::LastWriteOk() const {
  std::lock_guard lock(mutex_);
  return lastWriteOk_;
}

std::size_t PrefsStore::PendingWrites() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

PrefsState PrefsStore::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

fs::path PrefsStore::DatabasePath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

fs::path PrefsStore::MovedAsidePath() const {
  std::lock_guard lock(mutex_);
  return movedAside_;
}

int PrefsStore::CheckpointsCompleted() const {
  std::lock_guard lock(mutex_);
  return db_ ? db_->CheckpointsCompleted() : 0;
}

}  // namespace engine
