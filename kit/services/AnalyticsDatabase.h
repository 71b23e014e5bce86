#pragma once
// The SQLite file behind the analytics sink, over the engine's SQLite layer. Internal to
// kit/services. Every statement that carries outside text (event names, parameter values,
// property names) binds it as a parameter.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/Sqlite.h"

namespace kit::analytics_detail {

class AnalyticsDatabase {
  struct Key {};

 public:
  // Opens or creates the file (WAL) with its tables, checks it, and drops the oldest events
  // beyond `keepEvents`. Null with `error` filled when that fails; Fault::Damaged when the file
  // is not a sound database of ours.
  static std::unique_ptr<AnalyticsDatabase> Open(const std::filesystem::path& file, std::int64_t keepEvents,
                                                 std::chrono::milliseconds busyTimeout,
                                                 engine::sql::SqlError& error);
  explicit AnalyticsDatabase(Key) {}

  bool InsertEvent(std::int64_t timeMs, std::string_view name, std::string_view parametersJson,
                   std::string& error);
  bool SetUserProperty(std::int64_t timeMs, std::string_view name, std::string_view value,
                       std::string& error);
  bool ClearUserProperty(std::string_view name, std::string& error);

 private:
  engine::sql::SqlError Configure(std::int64_t keepEvents);

  std::unique_ptr<engine::sql::SqlConnection> db_;  // outlives the statements below
  engine::sql::SqlStatement insertEvent_;
  engine::sql::SqlStatement setProperty_;
  engine::sql::SqlStatement clearProperty_;
};

}  // namespace kit::analytics_detail
