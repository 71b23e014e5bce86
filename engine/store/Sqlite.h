#pragma once
// The engine's one SQLite layer: an owned connection and an owned prepared statement, with every
// failure returned as an SqlError value. Everything else in the engine and the kit that keeps a
// database (the key-value store, the analytics sink, tools and tests) goes through these, so only
// engine/store includes sqlite3.h.
//
//   SqlError error;
//   auto db = SqlConnection::Open(file, SqlOpen::ReadWriteCreate, std::chrono::milliseconds(500), error);
//   SqlStatement insert = db->Prepare("INSERT INTO events(name) VALUES(?1)", error);
//   insert.Bind(1, name);
//   error = insert.Run();
//
// Outside text is always bound as a parameter; Exec() is for constant SQL only (schema, pragmas).
// A connection and its statements belong to one thread at a time.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sql {

// What a failed call means for whoever keeps the file, decided from SQLite's result code.
enum class Fault {
  None,
  Damaged,      // not a database, corrupt, unreadable, or not the expected tables: move it aside
  Locked,       // another connection held the lock past the busy timeout
  NoSpace,      // the disk is full or a write failed (EFBIG, I/O error): try again later
  CannotWrite,  // read-only file or folder, no permission: trying again will not help
  Other,
};

struct SqlError {
  int code = 0;  // SQLite extended result code; 0 when there was no error
  std::string message;
  Fault fault = Fault::None;
  int systemError = 0;  // the errno behind an I/O error, when SQLite kept one

  explicit operator bool() const { return code != 0; }
  // SQLite's plain SQLITE_ERROR: the SQL does not fit the file (a missing or foreign table).
  bool IsSqlError() const;
  bool IsNoSuchTable() const;
  // "<message> (SQLite code <code>)"
  std::string Describe() const;
};

Fault FaultOf(int extendedCode);
// An error of SQLite's own kind, for conditions found by the caller (a failed check).
SqlError MakeError(int code, std::string message);
SqlError CorruptError(std::string message);
SqlError ReadOnlyError(std::string message);

enum class SqlOpen {
  ReadWriteCreate,  // creates the file when missing
  ReadWrite,        // the file must exist
  ReadOnly,         // mode=ro: the folder or file cannot be written
  Immutable,        // mode=ro&immutable=1: read-only folder where not even a -shm file can be made
};

enum class SqlType { Integer, Float, Text, Blob, Null };

enum class StepResult { Row, Done, Failed };

class SqlConnection;

class SqlStatement {
 public:
  SqlStatement() = default;
  ~SqlStatement();
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }

  // Parameters count from 1. Text is copied, so the view may end right after the call.
  SqlError Bind(int index, std::int64_t value);
  SqlError Bind(int index, std::string_view text);
  SqlError BindNull(int index);

  // One step; on Failed, `error` says why and the statement is reset.
  StepResult Step(SqlError& error);
  // Steps to the end, then resets and clears the bindings; the error of the first failing step.
  SqlError Run();
  void Reset();

  // Columns of the current row count from 0.
  std::int64_t ColumnInt(int column) const;
  std::string ColumnText(int column) const;
  SqlType ColumnType(int column) const;

 private:
  friend class SqlConnection;
  SqlStatement(sqlite3_stmt* statement, sqlite3* db) : statement_(statement), db_(db) {}
  SqlError ErrorFrom(int code) const;

  sqlite3_stmt* statement_ = nullptr;
  sqlite3* db_ = nullptr;
};

class SqlConnection {
 public:
  // Opens the file with extended result codes and the busy timeout set. Null with `error` filled
  // when SQLite cannot open it; nothing is read yet, so a damaged file is found by the first query.
  static std::unique_ptr<SqlConnection> Open(const std::filesystem::path& file, SqlOpen mode,
                                             std::chrono::milliseconds busyTimeout, SqlError& error);
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // Empty (and `error` filled) when the SQL does not compile. `persistent` for statements kept
  // for the connection's life.
  SqlStatement Prepare(std::string_view sql, SqlError& error, bool persistent = false);
  // Runs constant SQL (several statements allowed) to its end.
  SqlError Exec(std::string_view sql);
  // The first column of every row of constant SQL, joined with "; " (pragma answers).
  SqlError Query(std::string_view sql, std::string& result);

  // How long a call waits for another connection's lock before it fails with Fault::Locked.
  void SetBusyTimeout(std::chrono::milliseconds busyTimeout);
  bool InTransaction() const;
  bool IsReadOnly() const;
  // Closes later without the checkpoint SQLite runs at the last close, so the file stays exactly
  // as it was (a damaged file kept for recovery, a WAL left as a crash would leave it).
  void SkipCheckpointOnClose();
  // Copies what the WAL holds into the database without waiting for or blocking any writer.
  SqlError CheckpointPassive();
  // Copies all of the WAL, holding off writers meanwhile (they wait as for any lock), so that the
  // next commit starts the WAL over from its beginning. Fails with Fault::Locked when the busy
  // timeout passes first.
  SqlError CheckpointRestart();
  // Called after each commit, on the committing thread, with the WAL's size in pages. It takes
  // the place of SQLite's own checkpoint inside the commit that fills the WAL (the two share one
  // slot), so whoever sets it checkpoints from elsewhere.
  void OnWalCommit(std::function<void(int pages)> hook);

 private:
  explicit SqlConnection(sqlite3* db) : db_(db) {}
  SqlError ErrorFrom(int code) const;
  static int WaitForLock(void* self, int attempts);

  sqlite3* db_ = nullptr;
  std::chrono::milliseconds busyTimeout_{0};
  std::chrono::steady_clock::time_point busySince_{};
  std::function<void(int)> walCommit_;
};

}  // namespace engine::sql
