/*
 * Records events and user properties in memory first, then in the database when one is open; a
 * failed write does not undo the memory step. The constructor settles whether there is a database,
 * moving a damaged file aside and trying once more. Results of database writes go through
 * NoteWrite, which counts losses and limits the log to one error per outage. Readers get copies
 * taken under the same mutex as the writes.
 */
#include "kit/services/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/store/StoreFiles.h"
#include "kit/services/AnalyticsDatabase.h"
#include "kit/services/Files.h"
#include "kit/services/TimeText.h"

namespace kit {
using nlohmann::json;

// Gives {} for no parameters; of two with the same name the later value wins. A NaN or infinite
// number is written as null, as JSON has no form for it.
std::string AnalyticsParametersJson(std::span<const AnalyticsParameter> parameters) {
  json doc = json::object();
  for (const auto& p : parameters) {
    // The visitor keeps each alternative's own JSON type: text stays a string, 3 an integer, 2.5 a
    // floating-point number.
    std::visit([&](const auto& v) { doc[p.name] = v; }, p.value);
  }
  // Game text may hold invalid UTF-8; store a replacement rather than lose the event.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

AnalyticsSink::AnalyticsSink(AnalyticsSinkOptions options) : options_(std::move(options)) {
  if (!IsPlainRelativePath(options_.fileName)) {
    engine::Log::Error("analytics: file name '{}' refused; events are kept in memory only",
                       options_.fileName);
    return;
  }
  const auto file = engine::DataFolder::Path() / options_.fileName;
  engine::sql::SqlError error;
  db_ = analytics_detail::AnalyticsDatabase::Open(file, options_.keepEvents, options_.busyTimeout, error);
  std::error_code ec;
  // Other faults leave the file where it is, since it may be sound and merely locked or
  // unreadable.
  if (!db_ && error.fault == engine::sql::Fault::Damaged && std::filesystem::is_regular_file(file, ec)) {
    // A damaged file would fail the same way on every start: keep it for a look, start afresh.
    const auto aside = engine::store_files::AsideName(file, "broken");
    std::string moveError;
    if (engine::store_files::MoveAside(file, aside, moveError)) {
      engine::Log::Error("analytics: {} is damaged ({}); moved aside to {} and starting a fresh file",
                         file.string(), error.Describe(), aside.string());
      // Cleared so that the message at the end describes the second attempt, not the damage
      // already logged.
      error = {};
      db_ = analytics_detail::AnalyticsDatabase::Open(file, options_.keepEvents, options_.busyTimeout, error);
    } else {
      error.message += "; it cannot be moved aside: " + moveError;
    }
  }
  if (!db_)
    engine::Log::Error("analytics: {} cannot be opened ({}); events are kept in memory only", file.string(),
                       error.Describe());
}

// Defined here because unique_ptr needs the complete AnalyticsDatabase to delete it, and the
// header only declares it.
AnalyticsSink::~AnalyticsSink() = default;

// Call with mutex_ held: it changes unstored_ and failing_. Three failures followed by a success
// add 3 to the count and log one error and one recovery line.
void AnalyticsSink::NoteWrite(bool ok, std::string_view what, const std::string& error) {
  if (ok) {
    if (failing_) engine::Log::Info("analytics: writing works again");
    failing_ = false;
    return;
  }
  ++unstored_;
  // One line per outage, not one per event: a full disk would otherwise flood the log.
  if (!failing_) engine::Log::Error("analytics: {} not stored: {}", what, error);
  failing_ = true;
}

void AnalyticsSink::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  // Taken once, so the event in memory and its row carry the same moment; the JSON is also built
  // before the lock to keep the locked part short.
  const auto now = std::chrono::system_clock::now();
  const std::string params = AnalyticsParametersJson(parameters);
  std::lock_guard lock(mutex_);
  // Added before trimming, so a keepInMemory of 0 drops even this event from memory, while the
  // database write below still gets it.
  events_.push_back({std::string(name), {parameters.begin(), parameters.end()}, now});
  while (events_.size() > options_.keepInMemory) events_.pop_front();
  if (level_ == AnalyticsLogLevel::Debug) engine::Log::Info("analytics: event '{}' {}", name, params);
  // Counted without NoteWrite: the constructor has already logged why there is no database.
  if (!db_) {
    ++unstored_;
    return;
  }
  std::string error;
  const bool ok = db_->InsertEvent(ToUnixMillis(now), name, params, error);
  NoteWrite(ok, fmt::format("event '{}'", name), error);
}

void AnalyticsSink::SetUserProperty(std::string_view name, std::string_view value) {
  std::lock_guard lock(mutex_);
  properties_.insert_or_assign(std::string(name), std::string(value));
  if (level_ == AnalyticsLogLevel::Debug)
    engine::Log::Info("analytics: user property '{}' = '{}'", name, value);
  if (!db_) {
    ++unstored_;
    return;
  }
  std::string error;
  const bool ok = db_->SetUserProperty(ToUnixMillis(std::chrono::system_clock::now()), name, value, error);
  NoteWrite(ok, fmt::format("user property '{}'", name), error);
}

void AnalyticsSink::ClearUserProperty(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (auto it = properties_.find(name); it != properties_.end()) properties_.erase(it);
  if (level_ == AnalyticsLogLevel::Debug) engine::Log::Info("analytics: user property '{}' cleared", name);
  // With no database a clear leaves unstored_ alone; a clear that fails on an open one is counted
  // by NoteWrite.
  if (!db_) return;
  std::string error;
  const bool ok = db_->ClearUserProperty(name, error);
  NoteWrite(ok, fmt::format("clearing user property '{}'", name), error);
}

void AnalyticsSink::SetLogLevel(AnalyticsLogLevel level) {
  std::lock_guard lock(mutex_);
  level_ = level;
}

AnalyticsLogLevel AnalyticsSink::logLevel() const {
  std::lock_guard lock(mutex_);
  return level_;
}

std::vector<AnalyticsEvent> AnalyticsSink::Events() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::map<std::string, std::string, std::less<>> AnalyticsSink::UserProperties() const {
  std::lock_guard lock(mutex_);
  return properties_;
}

bool AnalyticsSink::storing() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

int AnalyticsSink::unstoredCount() const {
  std::lock_guard lock(mutex_);
  return unstored_;
}

}  // namespace kit
