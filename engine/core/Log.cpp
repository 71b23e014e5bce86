/*
 * Sends each log line to every live LogCapture and, when the settings allow, to stderr. One shared
 * LogState holds the settings and the capture list, and its mutex also covers the appending of
 * lines. Captures add themselves on construction and remove themselves on destruction. Their
 * queries read the lines without the mutex, so they must not overlap with a thread that is
 * logging.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Worker threads (downloads, the store, service continuations) log too.
struct LogState {
  std::mutex mutex;
  // Not owned; the pointers stay valid because each capture's destructor takes its own out.
  std::vector<LogCapture*> captures;
  LogLevel printLevel = LogLevel::Info;
  bool printing = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Held through the print as well, so captures and stderr see lines from different threads in the
  // same order.
  std::lock_guard<std::mutex> lock(s.mutex);
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (s.printing && level >= s.printLevel) {
    // The length is passed explicitly because a string_view need not end in a null byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().printLevel = level;
}
void Log::SetPrinting(bool on) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().printing = on;
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(State().mutex);
  auto& v = State().captures;
  // Removes by address, so captures may end in any order, not just the newest first.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Has(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::HasFragment(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountLevel(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::string LogCapture::Dump() const {
  std::string out;
  for (const auto& l : lines_) {
    out += LevelName(l.level);
    out += ": ";
    out += l.text;
    out += '\n';
  }
  return out;
}

std::string Log::Printable(std::string_view text, std::size_t maxBytes) {
  std::string out;
  // The limit applies to input bytes before the replacement: with maxBytes 4, "ab", a newline and
  // "cdef" give "ab?c...".
  for (const char c : text.substr(0, maxBytes)) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters,
    // turning UTF-8 letters into '?'.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > maxBytes) out += "...";
  return out;
}

}  // namespace engine
