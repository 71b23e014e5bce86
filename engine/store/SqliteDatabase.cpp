#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace engine::store_detail {
namespace {

// One table; `kind` says how to read `value` (no declared type, so SQLite stores it as bound).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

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

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  const int size = sqlite3_column_bytes(s, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// An empty view may have a null data pointer, which SQLite would bind as NULL.
const char* NonNull(std::string_view text) { return text.data() ? text.data() : ""; }

SqlError Synthetic(int code, std::string message) {
  return SqlError{code, std::move(message), FaultOf(code)};
}

}  // namespace

Fault FaultOf(int extendedCode) {
  switch (extendedCode & 0xff) {
    case SQLITE_OK: return Fault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Fault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FULL: return Fault::CannotWrite;
    case SQLITE_IOERR:
      // A file that cannot be read back is as lost to us as a corrupt one; other I/O errors
      // (write, fsync, locks, shm) are about the disk or folder, not the file's contents.
      if (extendedCode == SQLITE_IOERR_READ || extendedCode == SQLITE_IOERR_SHORT_READ) return Fault::Damaged;
      return Fault::CannotWrite;
    default: return Fault::Other;
  }
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, OpenMode mode,
                                                     std::chrono::milliseconds busyTimeout, SqlError& error) {
  std::string name;
  int flags = SQLITE_OPEN_NOMUTEX;  // the store serialises its own calls
  if (mode == OpenMode::ReadWrite) {
    name = file.string();
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else {
    name = "file:" + PercentEncoded(std::filesystem::absolute(file).string()) + "?mode=ro";
    if (mode == OpenMode::Immutable) name += "&immutable=1";
    flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  }

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    const int code = raw ? sqlite3_extended_errcode(raw) : rc;
    error = Synthetic(code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_close_v2(raw);
    return nullptr;
  }
  auto db = std::make_unique<SqliteDatabase>(raw, mode);
  error = db->Configure(busyTimeout);
  if (error) {
    db->SkipCheckpointOnClose();
    return nullptr;
  }
  return db;
}

SqliteDatabase::~SqliteDatabase() {
  for (sqlite3_stmt* s : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

void SqliteDatabase::SetBusyTimeout(std::chrono::milliseconds busyTimeout) {
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
}

void SqliteDatabase::SkipCheckpointOnClose() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

SqlError SqliteDatabase::ErrorFrom(int code) const {
  const int extended = sqlite3_extended_errcode(db_);
  const bool same = (extended & 0xff) == (code & 0xff);
  return Synthetic(same ? extended : code, same ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

SqlError SqliteDatabase::Prepare(const char* sql, sqlite3_stmt** statement) {
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

SqlError SqliteDatabase::StepDone(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  SqlError error = (rc == SQLITE_DONE || rc == SQLITE_ROW) ? SqlError{} : ErrorFrom(rc);
  sqlite3_reset(statement);
  return error;
}

SqlError SqliteDatabase::Configure(std::chrono::milliseconds busyTimeout) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));

  // Runs a constant pragma and keeps its first result column (or the whole quick_check report).
  auto pragma = [this](const char* sql, std::string& result) -> SqlError {
    sqlite3_stmt* s = nullptr;
    if (SqlError e = Prepare(sql, &s)) return e;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (!result.empty()) result += "; ";
      result += ColumnText(s, 0);
    }
    SqlError error = rc == SQLITE_DONE ? SqlError{} : ErrorFrom(rc);
    sqlite3_finalize(s);
    if (error) error.message += std::string(" (at ") + sql + ")";
    return error;
  };

  // Everything that can find the file damaged only reads, so a file moved aside afterwards is
  // kept exactly as it was found.
  std::string result;
  if (SqlError e = pragma("PRAGMA quick_check", result)) return e;
  if (result != "ok") return Synthetic(SQLITE_CORRUPT, "quick_check failed: " + result);
  sqlite3_stmt* probe = nullptr;
  SqlError shape = Prepare(kSelectAll, &probe);
  sqlite3_finalize(probe);
  const bool noTable = shape && shape.message.find("no such table") != std::string::npos;
  if (shape && !noTable) {
    // A table under our name that is not ours: another program's file.
    if ((shape.code & 0xff) == SQLITE_ERROR) shape.fault = Fault::Damaged;
    return shape;
  }
  if (mode_ != OpenMode::ReadWrite) return {};

  if (sqlite3_db_readonly(db_, "main") == 1)
    return Synthetic(SQLITE_READONLY, "the database file is read-only");
  result.clear();
  if (SqlError e = pragma("PRAGMA journal_mode=WAL", result)) return e;
  if (result != "wal") {
    return Synthetic(SQLITE_READONLY, "the database cannot be switched to WAL (journal mode " + result + ")");
  }
  result.clear();
  if (SqlError e = pragma("PRAGMA synchronous=NORMAL", result)) return e;
  result.clear();
  if (SqlError e = pragma(kCreateTable, result)) return e;
  if (SqlError e = Prepare(kUpsert, &upsert_)) return e;
  if (SqlError e = Prepare("BEGIN IMMEDIATE", &begin_)) return e;
  if (SqlError e = Prepare("COMMIT", &commit_)) return e;
  if (SqlError e = Prepare("ROLLBACK", &rollback_)) return e;
  return {};
}

SqlError SqliteDatabase::LoadAll(std::vector<LoadedRow>& rows) {
  sqlite3_stmt* s = nullptr;
  if (SqlError e = Prepare(kSelectAll, &s)) {
    // A read-only store over a file that never got its table (fresh, empty) simply has no keys.
    if (mode_ != OpenMode::ReadWrite && (e.code & 0xff) == SQLITE_ERROR &&
        e.message.find("no such table") != std::string::npos) {
      return {};
    }
    if ((e.code & 0xff) == SQLITE_ERROR) e.fault = Fault::Damaged;
    return e;
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    LoadedRow row;
    row.key = ColumnText(s, 0);
    row.kind = sqlite3_column_int(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (row.kind == kKindInt) {
      row.valueTypeMatches = type == SQLITE_INTEGER;
      row.number = sqlite3_column_int64(s, 2);
    } else {
      row.valueTypeMatches = row.kind == kKindString && type == SQLITE_TEXT;
      row.text = ColumnText(s, 2);
    }
    rows.push_back(std::move(row));
  }
  SqlError error = rc == SQLITE_DONE ? SqlError{} : ErrorFrom(rc);
  sqlite3_finalize(s);
  return error;
}

SqlError SqliteDatabase::Bind(const StoredValue& value) {
  sqlite3_stmt* s = upsert_;
  int rc = sqlite3_bind_text(s, 1, NonNull(value.key), static_cast<int>(value.key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, value.kind);
  if (rc == SQLITE_OK) {
    rc = value.kind == kKindInt ? sqlite3_bind_int(s, 3, value.number)
                                : sqlite3_bind_text(s, 3, NonNull(value.text),
                                                    static_cast<int>(value.text.size()), SQLITE_STATIC);
  }
  return rc == SQLITE_OK ? SqlError{} : ErrorFrom(rc);
}

SqlError SqliteDatabase::WriteAll(std::span<const StoredValue> values) {
  if (!upsert_) return Synthetic(SQLITE_READONLY, "the store is open read-only");
  // A rollback that failed earlier (I/O error) can leave a transaction open; every later write
  // would then fail with "cannot start a transaction within a transaction" even once the disk
  // is healthy again.
  if (!sqlite3_get_autocommit(db_)) StepDone(rollback_);
  if (values.size() == 1) {
    if (SqlError e = Bind(values[0])) return e;
    return StepDone(upsert_);
  }
  if (SqlError e = StepDone(begin_)) return e;
  SqlError error;
  for (const StoredValue& v : values) {
    error = Bind(v);
    if (!error) error = StepDone(upsert_);
    if (error) break;
  }
  if (!error) error = StepDone(commit_);
  if (error && !sqlite3_get_autocommit(db_)) StepDone(rollback_);
  return error;
}

}  // namespace engine::store_detail
