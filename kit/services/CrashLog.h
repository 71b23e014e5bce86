#pragma once
// The crash breadcrumb log: one line per breadcrumb, "<UTC timestamp> <text>", appended to a file
// in the data folder so the trail before a crash survives it. The file stays under a size bound:
// when a line would pass it, the oldest lines go and about the newest half is kept.
// Safe to call from any thread; it never writes to the game's log from a call.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct CrashLogOptions {
  std::string fileName = "crash_breadcrumbs.log";  // inside the data folder
  std::size_t maxBytes = std::size_t{64} * 1024;
};

class CrashLog {
 public:
  explicit CrashLog(CrashLogOptions options = {});

  // False when the line could not be written (no file, disk full); never throws.
  bool Append(std::string_view text);
  // The lines now in the file, oldest first.
  std::vector<std::string> Lines() const;
  // Empty when the file name was refused.
  const std::filesystem::path& file() const { return file_; }

 private:
  bool TrimFor(std::size_t incoming);

  CrashLogOptions options_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
};

}  // namespace kit
