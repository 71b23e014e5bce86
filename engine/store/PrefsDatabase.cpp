#include "engine/store/PrefsDatabase.h"

#include <utility>

#include "engine/store/WalCheckpointer.h"

namespace engine::store_detail {
using sql::SqlError;
using sql::SqlOpen;
using sql::StepResult;

namespace {

// One table; `kind` says how to read `value` (no declared type, so SQLite stores it as bound).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, OpenMode mode,
                                                   std::chrono::milliseconds busyTimeout, SqlError& error) {
  const SqlOpen how = mode == OpenMode::ReadWrite  ? SqlOpen::ReadWriteCreate
                      : mode == OpenMode::ReadOnly ? SqlOpen::ReadOnly
                                                   : SqlOpen::Immutable;
  auto connection = sql::SqlConnection::Open(file, how, busyTimeout, error);
  if (!connection) return nullptr;
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(std::move(connection), mode, file));
  error = db->Configure();
  if (error) {
    db->SkipCheckpointOnClose();
    return nullptr;
  }
  return db;
}

PrefsDatabase::PrefsDatabase(std::unique_ptr<sql::SqlConnection> db, OpenMode mode,
                             std::filesystem::path file)
    : db_(std::move(db)), mode_(mode), file_(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() = default;

int PrefsDatabase::CheckpointsCompleted() const { return checkpointer_ ? checkpointer_->Completed() : 0; }

SqlError PrefsDatabase::Configure() {
  // Everything that can find the file damaged only reads, so a file moved aside afterwards is
  // kept exactly as it was found.
  std::string result;
  if (SqlError e = db_->Query("PRAGMA quick_check", result)) return e;
  if (result != "ok") return sql::CorruptError("quick_check failed: " + result);
  SqlError shape;
  db_->Prepare(kSelectAll, shape);
  if (shape && !shape.IsNoSuchTable()) {
    // A table under our name that is not ours: another program's file.
    if (shape.IsSqlError()) shape.fault = sql::Fault::Damaged;
    return shape;
  }
  if (mode_ != OpenMode::ReadWrite) return {};

  if (db_->IsReadOnly()) return sql::ReadOnlyError("the database file is read-only");
  result.clear();
  if (SqlError e = db_->Query("PRAGMA journal_mode=WAL", result)) return e;
  if (result != "wal") {
    return sql::ReadOnlyError("the database cannot be switched to WAL (journal mode " + result + ")");
  }
  // FULL syncs the WAL at every commit, so an acknowledged set survives a power cut, not only a
  // crash of the game.
  if (SqlError e = db_->Exec("PRAGMA synchronous=FULL")) return e;
  if (SqlError e = db_->Exec(kCreateTable)) return e;
  SqlError error;
  upsert_ = db_->Prepare(kUpsert, error, true);
  if (!error) begin_ = db_->Prepare("BEGIN IMMEDIATE", error, true);
  if (!error) commit_ = db_->Prepare("COMMIT", error, true);
  if (!error) rollback_ = db_->Prepare("ROLLBACK", error, true);
  if (error) {
    upsert_ = {};
    return error;
  }
  checkpointer_ = std::make_unique<WalCheckpointer>(file_, kCheckpointPages);
  db_->OnWalCommit([c = checkpointer_.get()](int pages) { c->WalGrew(pages); });
  return {};
}

SqlError PrefsDatabase::LoadAll(std::vector<LoadedRow>& rows) {
  SqlError error;
  sql::SqlStatement s = db_->Prepare(kSelectAll, error);
  if (error) {
    // A read-only store over a file that never got its table (fresh, empty) simply has no keys.
    if (mode_ != OpenMode::ReadWrite && error.IsNoSuchTable()) return {};
    if (error.IsSqlError()) error.fault = sql::Fault::Damaged;
    return error;
  }
  while (s.Step(error) == StepResult::Row) {
    LoadedRow row;
    row.key = s.ColumnText(0);
    row.kind = static_cast<int>(s.ColumnInt(1));
    const sql::SqlType type = s.ColumnType(2);
    if (row.kind == kKindInt) {
      row.valueTypeMatches = type == sql::SqlType::Integer;
      row.number = s.ColumnInt(2);
    } else {
      row.valueTypeMatches = row.kind == kKindString && type == sql::SqlType::Text;
      row.text = s.ColumnText(2);
    }
    rows.push_back(std::move(row));
  }
  return error;
}

SqlError PrefsDatabase::Bind(const StoredValue& value) {
  SqlError e = upsert_.Bind(1, value.key);
  if (!e) e = upsert_.Bind(2, value.kind);
  if (!e) e = value.kind == kKindInt ? upsert_.Bind(3, value.number) : upsert_.Bind(3, value.text);
  return e;
}

SqlError PrefsDatabase::WriteAll(std::span<const StoredValue> values) {
  if (!upsert_) return sql::ReadOnlyError("the store is open read-only");
  // A rollback that failed earlier (I/O error) can leave a transaction open; every later write
  // would then fail with "cannot start a transaction within a transaction" even once the disk
  // is healthy again.
  if (db_->InTransaction()) rollback_.Run();
  if (values.size() == 1) {
    if (SqlError e = Bind(values[0])) return e;
    return upsert_.Run();
  }
  if (SqlError e = begin_.Run()) return e;
  SqlError error;
  for (const StoredValue& v : values) {
    error = Bind(v);
    if (!error) error = upsert_.Run();
    if (error) break;
  }
  if (!error) error = commit_.Run();
  if (error && db_->InTransaction()) rollback_.Run();
  return error;
}

}  // namespace engine::store_detail
