#pragma once
// The SQLite file behind the analytics sink. Internal to kit/services. Every statement that
// carries outside text (event names, parameter values, property names) binds it as a parameter.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kit::analytics_detail {

class AnalyticsDatabase {
  struct Key {};

 public:
  // Opens or creates the file (WAL) with its tables and drops the oldest events beyond
  // `keepEvents`. Null with `error` filled when that fails.
  static std::unique_ptr<AnalyticsDatabase> Open(const std::filesystem::path& file, std::int64_t keepEvents,
                                                 std::chrono::milliseconds busyTimeout, std::string& error);
  explicit AnalyticsDatabase(Key) {}
  ~AnalyticsDatabase();
  AnalyticsDatabase(const AnalyticsDatabase&) = delete;
  AnalyticsDatabase& operator=(const AnalyticsDatabase&) = delete;

  bool InsertEvent(std::int64_t timeMs, std::string_view name, std::string_view parametersJson,
                   std::string& error);
  bool SetUserProperty(std::int64_t timeMs, std::string_view name, std::string_view value,
                       std::string& error);
  bool ClearUserProperty(std::string_view name, std::string& error);

 private:
  struct DbClose {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const;
  };
  using Db = std::unique_ptr<sqlite3, DbClose>;
  using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

  bool Prepare(std::string_view sql, Statement& out, std::string& error);
  // Runs a statement with no outside input (schema, pragmas) to its end.
  bool Run(std::string_view sql, std::string& error);
  bool Step(sqlite3_stmt* statement, std::string& error);

  Db db_;
  Statement insertEvent_;
  Statement setProperty_;
  Statement clearProperty_;
};

}  // namespace kit::analytics_detail
