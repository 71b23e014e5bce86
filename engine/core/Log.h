#pragma once
// The game's log. Texts passed here are the game's own and are kept exactly as given; tests
// capture the lines and assert on them.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view text);

  // Outside text (a key from a file, an address from a download) made fit for a log line: control
  // characters become '?', and a long one is cut to its first `maxBytes` bytes and "...".
  static std::string Printable(std::string_view text, std::size_t maxBytes = 80);

  // Lines below this level are not printed (they are still captured).
  static void SetPrintLevel(LogLevel level);
  // Silences printing entirely, e.g. for benchmarks and soak runs.
  static void SetPrinting(bool on);
};

// Records every line written while it lives. Captures nest; each sees all lines. Read it on the
// main thread once workers that log have finished.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when a line with exactly this text was logged (at any level, or at the given one).
  bool Has(std::string_view text) const;
  bool Has(LogLevel level, std::string_view text) const;
  // True when some line contains the fragment.
  bool HasFragment(std::string_view fragment) const;
  int Count(std::string_view text) const;
  int CountLevel(LogLevel level) const;
  void Clear() { lines_.clear(); }
  std::string Dump() const;

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
