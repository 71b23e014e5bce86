#pragma once
// The one SQLite connection behind a PrefsStore. Internal to engine/store: nothing outside this
// folder includes it, so the game never sees an SQLite header.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store_detail {

// What a failed call means for the store, decided from SQLite's result code.
enum class Fault {
  None,
  Damaged,      // not a database, corrupt, or not our table: move the file aside
  Locked,       // another connection held the lock past the busy timeout
  CannotWrite,  // read-only file or folder, disk full, I/O error on write
  Other,
};

struct SqlError {
  int code = 0;  // SQLite extended result code; 0 when there was no error
  std::string message;
  Fault fault = Fault::None;

  explicit operator bool() const { return code != 0; }
};

enum class OpenMode {
  ReadWrite,  // WAL, synchronous=NORMAL, table created when missing
  ReadOnly,   // mode=ro: the folder or file cannot be written
  Immutable,  // mode=ro&immutable=1: read-only folder where even the -shm file cannot be made
};

// Kinds stored in the table's `kind` column.
inline constexpr int kKindInt = 0;
inline constexpr int kKindString = 1;

struct StoredValue {
  std::string_view key;
  int kind = kKindInt;
  std::int32_t number = 0;
  std::string_view text;
};

struct LoadedRow {
  std::string key;
  int kind = kKindInt;
  std::int64_t number = 0;
  std::string text;
  bool valueTypeMatches = true;  // false when the stored value's SQL type disagrees with `kind`
};

class SqliteDatabase {
 public:
  // Opens, configures and checks the file (quick_check). On failure returns null and fills `error`.
  static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, OpenMode mode,
                                              std::chrono::milliseconds busyTimeout, SqlError& error);
  // Takes ownership of an open connection; use Open().
  SqliteDatabase(sqlite3* db, OpenMode mode) : db_(db), mode_(mode) {}
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Every row of the table; a read-only file without the table reads as empty.
  SqlError LoadAll(std::vector<LoadedRow>& rows);
  // Writes the values in one transaction (a single value uses one autocommit statement). When
  // this returns no error, the transaction is committed.
  SqlError WriteAll(std::span<const StoredValue> values);
  bool Writable() const { return upsert_ != nullptr; }
  void SetBusyTimeout(std::chrono::milliseconds busyTimeout);

  // Closes later without the checkpoint-on-close, so a damaged file is kept as it was found.
  void SkipCheckpointOnClose();

 private:
  SqlError Configure(std::chrono::milliseconds busyTimeout);
  SqlError Prepare(const char* sql, sqlite3_stmt** statement);
  SqlError StepDone(sqlite3_stmt* statement);
  SqlError Bind(const StoredValue& value);
  SqlError ErrorFrom(int code) const;

  sqlite3* db_ = nullptr;
  OpenMode mode_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

Fault FaultOf(int extendedCode);

}  // namespace engine::store_detail
