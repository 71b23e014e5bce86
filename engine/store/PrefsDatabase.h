#pragma once
// The database file behind a PrefsStore: its one table, the connection that writes it and the
// worker that checkpoints it. Internal to engine/store.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Sqlite.h"

namespace engine::store_detail {

enum class OpenMode {
  ReadWrite,  // WAL, synchronous=FULL, table created when missing, checkpoints on a worker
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

class WalCheckpointer;

class PrefsDatabase {
 public:
  // WAL pages after which the worker copies the WAL back into the file (SQLite's own default).
  static constexpr int kCheckpointPages = 1000;

  // Opens, configures and checks the file (quick_check). On failure returns null and fills `error`.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, OpenMode mode,
                                             std::chrono::milliseconds busyTimeout, sql::SqlError& error);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Every row of the table; a read-only file without the table reads as empty.
  sql::SqlError LoadAll(std::vector<LoadedRow>& rows);
  // Writes the values in one transaction (a single value uses one autocommit statement). When
  // this returns no error, the transaction is committed.
  sql::SqlError WriteAll(std::span<const StoredValue> values);
  bool Writable() const { return static_cast<bool>(upsert_); }
  void SetBusyTimeout(std::chrono::milliseconds busyTimeout) { db_->SetBusyTimeout(busyTimeout); }
  // Checkpoints the worker finished (0 for a read-only database).
  int CheckpointsCompleted() const;

  // Closes later without the checkpoint-on-close, so a damaged file is kept as it was found.
  void SkipCheckpointOnClose() { db_->SkipCheckpointOnClose(); }

 private:
  PrefsDatabase(std::unique_ptr<sql::SqlConnection> db, OpenMode mode, std::filesystem::path file);
  sql::SqlError Configure();
  sql::SqlError Bind(const StoredValue& value);

  std::unique_ptr<sql::SqlConnection> db_;
  OpenMode mode_;
  std::filesystem::path file_;
  sql::SqlStatement upsert_;
  sql::SqlStatement begin_;
  sql::SqlStatement commit_;
  sql::SqlStatement rollback_;
  std::unique_ptr<WalCheckpointer> checkpointer_;  // stopped before the connection closes
};

}  // namespace engine::store_detail
