#include "kit/services/AnalyticsDatabase.h"

namespace kit::analytics_detail {
using engine::sql::SqlError;
using engine::sql::SqlStatement;

namespace {

// Runs a statement once (unless binding failed) and keeps its message when it fails.
bool Finish(SqlStatement& s, const SqlError& bindError, std::string& error) {
  if (bindError) s.Reset();
  const SqlError e = bindError ? bindError : s.Run();
  if (e) error = e.message;
  return !e;
}

}  // namespace

std::unique_ptr<AnalyticsDatabase> AnalyticsDatabase::Open(const std::filesystem::path& file,
                                                           std::int64_t keepEvents,
                                                           std::chrono::milliseconds busyTimeout,
                                                           SqlError& error) {
  auto db = std::make_unique<AnalyticsDatabase>(Key{});
  db->db_ = engine::sql::SqlConnection::Open(file, engine::sql::SqlOpen::ReadWriteCreate, busyTimeout, error);
  if (!db->db_) return nullptr;
  error = db->Configure(keepEvents);
  if (error) {
    // A file about to be moved aside is kept as it was found.
    db->db_->SkipCheckpointOnClose();
    return nullptr;
  }
  return db;
}

SqlError AnalyticsDatabase::Configure(std::int64_t keepEvents) {
  std::string check;
  if (SqlError e = db_->Query("PRAGMA quick_check", check)) return e;
  if (check != "ok") return engine::sql::CorruptError("quick_check failed: " + check);
  // Events are telemetry: losing the last few to a power cut is fine, a slow frame is not.
  if (SqlError e = db_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL")) return e;
  if (SqlError e = db_->Exec("CREATE TABLE IF NOT EXISTS analytics_events("
                             "id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at_ms INTEGER NOT NULL, "
                             "name TEXT NOT NULL, parameters TEXT NOT NULL);"
                             "CREATE TABLE IF NOT EXISTS analytics_user_properties("
                             "name TEXT PRIMARY KEY, value TEXT NOT NULL, set_at_ms INTEGER NOT NULL)"))
    return e;
  SqlError error;
  insertEvent_ = db_->Prepare(
      "INSERT INTO analytics_events(logged_at_ms, name, parameters) VALUES(?1, ?2, ?3)", error, true);
  if (!error) {
    setProperty_ = db_->Prepare(
        "INSERT INTO analytics_user_properties(name, value, set_at_ms) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(name) DO UPDATE SET value = excluded.value, set_at_ms = excluded.set_at_ms",
        error, true);
  }
  if (!error)
    clearProperty_ = db_->Prepare("DELETE FROM analytics_user_properties WHERE name = ?1", error, true);
  // Tables under our names that do not take our statements: another program's file.
  if (error.IsSqlError()) error.fault = engine::sql::Fault::Damaged;
  if (error) return error;

  // Nothing uploads these rows on desktop, so the table would only grow: keep the newest.
  SqlStatement prune = db_->Prepare(
      "DELETE FROM analytics_events WHERE id <= (SELECT MAX(id) FROM analytics_events) - ?1", error);
  if (error) return error;
  if (SqlError e = prune.Bind(1, keepEvents)) return e;
  return prune.Run();
}

bool AnalyticsDatabase::InsertEvent(std::int64_t timeMs, std::string_view name,
                                    std::string_view parametersJson, std::string& error) {
  SqlStatement& s = insertEvent_;
  SqlError bind = s.Bind(1, timeMs);
  if (!bind) bind = s.Bind(2, name);
  if (!bind) bind = s.Bind(3, parametersJson);
  return Finish(s, bind, error);
}

bool AnalyticsDatabase::SetUserProperty(std::int64_t timeMs, std::string_view name, std::string_view value,
                                        std::string& error) {
  SqlStatement& s = setProperty_;
  SqlError bind = s.Bind(1, name);
  if (!bind) bind = s.Bind(2, value);
  if (!bind) bind = s.Bind(3, timeMs);
  return Finish(s, bind, error);
}

bool AnalyticsDatabase::ClearUserProperty(std::string_view name, std::string& error) {
  return Finish(clearProperty_, clearProperty_.Bind(1, name), error);
}

}  // namespace kit::analytics_detail
