#include "engine/store/Sqlite.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace engine::sql {
namespace {

std::string PercentEncoded(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The error a call just returned, with the connection's message when it is about that call.
SqlError ErrorOf(sqlite3* db, int code) {
  const int extended = db ? sqlite3_extended_errcode(db) : code;
  const bool same = (extended & 0xff) == (code & 0xff);
  SqlError error = MakeError(same ? extended : code, same && db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  if (db && (code & 0xff) == SQLITE_IOERR) {
    error.systemError = sqlite3_system_errno(db);
    // Whichever file SQLite was growing (WAL, -shm, the database), no room is no room.
    const int e = error.systemError;
    if (e == ENOSPC || e == EFBIG || e == EDQUOT) error.fault = Fault::NoSpace;
  }
  return error;
}

}  // namespace

bool SqlError::IsSqlError() const { return (code & 0xff) == SQLITE_ERROR; }
bool SqlError::IsNoSuchTable() const {
  return IsSqlError() && message.find("no such table") != std::string::npos;
}

std::string SqlError::Describe() const {
  std::string text = message;
  if (systemError != 0) text += std::string(": ") + std::strerror(systemError);
  return text + " (SQLite code " + std::to_string(code) + ")";
}

Fault FaultOf(int extendedCode) {
  switch (extendedCode & 0xff) {
    case SQLITE_OK: return Fault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Fault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Locked;
    case SQLITE_FULL: return Fault::NoSpace;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return Fault::CannotWrite;
    case SQLITE_IOERR:
      // A file that cannot be read back is as lost to us as a corrupt one. A failed write, sync
      // or size change is what a full disk or a file size limit (EFBIG) looks like; the rest
      // (locks, shm) is about the folder.
      switch (extendedCode) {
        case SQLITE_IOERR_READ:
        case SQLITE_IOERR_SHORT_READ: return Fault::Damaged;
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_SHMSIZE: return Fault::NoSpace;
        default: return Fault::CannotWrite;
      }
    default: return Fault::Other;
  }
}

SqlError MakeError(int code, std::string message) {
  return SqlError{code, std::move(message), FaultOf(code)};
}
SqlError CorruptError(std::string message) { return MakeError(SQLITE_CORRUPT, std::move(message)); }
SqlError ReadOnlyError(std::string message) { return MakeError(SQLITE_READONLY, std::move(message)); }

// --- statement ---

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), db_(other.db_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    db_ = other.db_;
  }
  return *this;
}

SqlError SqlStatement::ErrorFrom(int code) const { return ErrorOf(db_, code); }

SqlError SqlStatement::Bind(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(statement_, index, value);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

SqlError SqlStatement::Bind(int index, std::string_view text) {
  // An empty view may have a null data pointer, which SQLite would bind as NULL.
  const char* data = text.data() ? text.data() : "";
  const int rc = sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

SqlError SqlStatement::BindNull(int index) {
  const int rc = sqlite3_bind_null(statement_, index);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

StepResult SqlStatement::Step(SqlError& error) {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return StepResult::Row;
  if (rc == SQLITE_DONE) return StepResult::Done;
  error = ErrorFrom(rc);
  sqlite3_reset(statement_);
  return StepResult::Failed;
}

SqlError SqlStatement::Run() {
  SqlError error;
  while (Step(error) == StepResult::Row) {
  }
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return error;
}

void SqlStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqlStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

SqlType SqlStatement::ColumnType(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return SqlType::Integer;
    case SQLITE_FLOAT: return SqlType::Float;
    case SQLITE_TEXT: return SqlType::Text;
    case SQLITE_BLOB: return SqlType::Blob;
    default: return SqlType::Null;
  }
}

// --- connection ---

std::unique_ptr<SqlConnection> SqlConnection::Open(const std::filesystem::path& file, SqlOpen mode,
                                                   std::chrono::milliseconds busyTimeout, SqlError& error) {
  std::string name;
  int flags = SQLITE_OPEN_NOMUTEX;  // each connection is used by one thread at a time
  switch (mode) {
    case SqlOpen::ReadWriteCreate:
      name = file.string();
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case SqlOpen::ReadWrite:
      name = file.string();
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case SqlOpen::ReadOnly:
    case SqlOpen::Immutable:
      // A URI, so the path is encoded: a '?' or '#' in a folder name must stay part of the path.
      name = "file:" + PercentEncoded(std::filesystem::absolute(file).string()) + "?mode=ro";
      if (mode == SqlOpen::Immutable) name += "&immutable=1";
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      break;
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorOf(raw, rc);
    sqlite3_close_v2(raw);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  std::unique_ptr<SqlConnection> db(new SqlConnection(raw));
  db->SetBusyTimeout(busyTimeout);
  return db;
}

SqlConnection::~SqlConnection() {
  // close_v2 waits for statements still alive elsewhere instead of failing.
  sqlite3_wal_hook(db_, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

SqlError SqlConnection::ErrorFrom(int code) const { return ErrorOf(db_, code); }

SqlStatement SqlConnection::Prepare(std::string_view sql, SqlError& error, bool persistent) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                    persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorFrom(rc);
    sqlite3_finalize(raw);
    return {};
  }
  return SqlStatement(raw, db_);
}

SqlError SqlConnection::Exec(std::string_view sql) {
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

SqlError SqlConnection::Query(std::string_view sql, std::string& result) {
  SqlError error;
  SqlStatement s = Prepare(sql, error);
  if (error) return error;
  while (s.Step(error) == StepResult::Row) {
    if (!result.empty()) result += "; ";
    result += s.ColumnText(0);
  }
  if (error) error.message += " (at " + std::string(sql) + ")";
  return error;
}

void SqlConnection::SetBusyTimeout(std::chrono::milliseconds busyTimeout) {
  busyTimeout_ = busyTimeout;
  sqlite3_busy_handler(db_, &SqlConnection::WaitForLock, this);
}

int SqlConnection::WaitForLock(void* self, int attempts) {
  // SQLite's own timeout backs off to 100 ms between tries, so a writer that commits in a tight
  // loop (each commit an fsync) can keep another connection out for the whole timeout. Trying
  // every 100 us catches the gap between two of its commits; the try itself costs next to nothing.
  auto* connection = static_cast<SqlConnection*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (attempts == 0) connection->busySince_ = now;
  if (now - connection->busySince_ >= connection->busyTimeout_) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(attempts < 50 ? 100 : 500));
  return 1;
}

bool SqlConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool SqlConnection::IsReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void SqlConnection::SkipCheckpointOnClose() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

SqlError SqlConnection::CheckpointPassive() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

SqlError SqlConnection::CheckpointRestart() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

void SqlConnection::OnWalCommit(std::function<void(int pages)> hook) {
  walCommit_ = std::move(hook);
  if (!walCommit_) {
    sqlite3_wal_hook(db_, nullptr, nullptr);
    return;
  }
  sqlite3_wal_hook(
      db_,
      [](void* context, sqlite3*, const char*, int pages) {
        (*static_cast<std::function<void(int)>*>(context))(pages);
        return SQLITE_OK;
      },
      &walCommit_);
}

}  // namespace engine::sql
