#include "kit/services/AnalyticsDatabase.h"

#include <sqlite3.h>

namespace kit::analytics_detail {

void AnalyticsDatabase::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void AnalyticsDatabase::StmtFinalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

namespace {
bool BindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}
}  // namespace

std::unique_ptr<AnalyticsDatabase> AnalyticsDatabase::Open(const std::filesystem::path& file,
                                                           std::int64_t keepEvents,
                                                           std::chrono::milliseconds busyTimeout,
                                                           std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto db = std::make_unique<AnalyticsDatabase>(Key{});
  db->db_.reset(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
  // Events are telemetry: losing the last few to a power cut is fine, a slow frame is not.
  const bool ok =
      db->Run("PRAGMA journal_mode=WAL", error) && db->Run("PRAGMA synchronous=NORMAL", error) &&
      db->Run(
          "CREATE TABLE IF NOT EXISTS analytics_events("
          "id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at_ms INTEGER NOT NULL, "
          "name TEXT NOT NULL, parameters TEXT NOT NULL)",
          error) &&
      db->Run(
          "CREATE TABLE IF NOT EXISTS analytics_user_properties("
          "name TEXT PRIMARY KEY, value TEXT NOT NULL, set_at_ms INTEGER NOT NULL)",
          error) &&
      db->Prepare("INSERT INTO analytics_events(logged_at_ms, name, parameters) VALUES(?1, ?2, ?3)",
                  db->insertEvent_, error) &&
      db->Prepare(
          "INSERT INTO analytics_user_properties(name, value, set_at_ms) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(name) DO UPDATE SET value = excluded.value, set_at_ms = excluded.set_at_ms",
          db->setProperty_, error) &&
      db->Prepare("DELETE FROM analytics_user_properties WHERE name = ?1", db->clearProperty_, error);
  if (!ok) return nullptr;

  // Nothing uploads these rows on desktop, so the table would only grow: keep the newest.
  Statement prune;
  if (!db->Prepare("DELETE FROM analytics_events WHERE id <= (SELECT MAX(id) FROM analytics_events) - ?1",
                   prune, error))
    return nullptr;
  sqlite3_bind_int64(prune.get(), 1, keepEvents);
  if (!db->Step(prune.get(), error)) return nullptr;
  return db;
}

AnalyticsDatabase::~AnalyticsDatabase() {
  // Statements go before the connection.
  insertEvent_.reset();
  setProperty_.reset();
  clearProperty_.reset();
}

bool AnalyticsDatabase::Prepare(std::string_view sql, Statement& out, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  out.reset(raw);
  return true;
}

bool AnalyticsDatabase::Run(std::string_view sql, std::string& error) {
  Statement s;
  return Prepare(sql, s, error) && Step(s.get(), error);
}

bool AnalyticsDatabase::Step(sqlite3_stmt* statement, std::string& error) {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool AnalyticsDatabase::InsertEvent(std::int64_t timeMs, std::string_view name,
                                    std::string_view parametersJson, std::string& error) {
  sqlite3_stmt* s = insertEvent_.get();
  if (sqlite3_bind_int64(s, 1, timeMs) != SQLITE_OK || !BindText(s, 2, name) ||
      !BindText(s, 3, parametersJson)) {
    error = sqlite3_errmsg(db_.get());
    sqlite3_clear_bindings(s);
    return false;
  }
  return Step(s, error);
}

bool AnalyticsDatabase::SetUserProperty(std::int64_t timeMs, std::string_view name, std::string_view value,
                                        std::string& error) {
  sqlite3_stmt* s = setProperty_.get();
  if (!BindText(s, 1, name) || !BindText(s, 2, value) || sqlite3_bind_int64(s, 3, timeMs) != SQLITE_OK) {
    error = sqlite3_errmsg(db_.get());
    sqlite3_clear_bindings(s);
    return false;
  }
  return Step(s, error);
}

bool AnalyticsDatabase::ClearUserProperty(std::string_view name, std::string& error) {
  sqlite3_stmt* s = clearProperty_.get();
  if (!BindText(s, 1, name)) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  return Step(s, error);
}

}  // namespace kit::analytics_detail
