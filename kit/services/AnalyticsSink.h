#pragma once
// The desktop analytics sink: named events with typed parameters, and user properties, written to
// an SQLite file in the data folder and kept in memory for tests and debug overlays. Nothing is
// uploaded. A file that cannot be opened or written is logged and the sink goes on in memory:
// analytics never stops the game. Call it from the main thread, like the game's log it writes
// problems to; the record itself is locked, so a reader on another thread is safe.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kit {

namespace analytics_detail {
class AnalyticsDatabase;
}

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;

  AnalyticsParameter(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  template <typename T>
  requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)AnalyticsParameter(std::string n, T v)
      : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  std::chrono::system_clock::time_point time;
};

enum class AnalyticsLogLevel {
  Info,   // only problems reach the game's log
  Debug,  // every event and property is written to the game's log as well
};

struct AnalyticsSinkOptions {
  // Inside the data folder; a name that would leave it keeps the sink in memory only.
  std::string fileName = "analytics.db";
  // Rows beyond this are dropped at open, oldest first; events held in memory likewise.
  std::int64_t keepEvents = 100000;
  std::size_t keepInMemory = 10000;
  // How long a write waits for another process holding the file before it counts as failed.
  std::chrono::milliseconds busyTimeout{2000};
};

class AnalyticsSink {
 public:
  explicit AnalyticsSink(AnalyticsSinkOptions options = {});
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {});
  void LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
    LogEvent(name, std::span<const AnalyticsParameter>(parameters.begin(), parameters.size()));
  }
  void SetUserProperty(std::string_view name, std::string_view value);
  void ClearUserProperty(std::string_view name);
  void SetLogLevel(AnalyticsLogLevel level);
  AnalyticsLogLevel logLevel() const;

  // What was logged in this run (the newest `keepInMemory`), oldest first.
  std::vector<AnalyticsEvent> Events() const;
  std::map<std::string, std::string, std::less<>> UserProperties() const;
  // False when the file could not be opened: events then live in memory only.
  bool storing() const;
  // Events and properties that did not reach the file.
  int unstoredCount() const;

 private:
  void NoteWrite(bool ok, std::string_view what, const std::string& error);

  AnalyticsSinkOptions options_;
  mutable std::mutex mutex_;
  std::unique_ptr<analytics_detail::AnalyticsDatabase> db_;
  std::deque<AnalyticsEvent> events_;
  std::map<std::string, std::string, std::less<>> properties_;
  AnalyticsLogLevel level_ = AnalyticsLogLevel::Info;
  int unstored_ = 0;
  bool failing_ = false;  // the last write failed: further failures are counted, not logged
};

// Parameters as the JSON object the file holds ({"level": 3, "mode": "race"}).
std::string AnalyticsParametersJson(std::span<const AnalyticsParameter> parameters);

}  // namespace kit
