/*
 * Keeps breadcrumbs in a size-bounded file and reads them back. Append flattens the text to one
 * stamped line, has TrimFor make room and then writes, opening and flushing the file each time so
 * that no line waits in the process's own buffer. An empty file_ marks a refused name and makes
 * Append and Lines return at once.
 */
#include "kit/services/CrashLog.h"

#include <fstream>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "kit/services/Files.h"
#include "kit/services/TimeText.h"

namespace kit {
namespace fs = std::filesystem;

CrashLog::CrashLog(CrashLogOptions options) : options_(std::move(options)) {
  if (!IsPlainRelativePath(options_.fileName)) {
    engine::Log::Error("crash log: file name '{}' refused; breadcrumbs are not kept", options_.fileName);
    return;
  }
  // The floor also keeps maxBytes / 2 - 1 in Append from wrapping around for a tiny setting.
  if (options_.maxBytes < 256) options_.maxBytes = 256;
  file_ = engine::DataFolder::Path() / options_.fileName;
}

// Call with mutex_ held. With a bound of 65536, a file of 65500 and a line of 60 make 65560, so at
// most the newest 32768 bytes stay.
bool CrashLog::TrimFor(std::size_t incoming) {
  std::error_code ec;
  const auto size = fs::file_size(file_, ec);
  // An unreadable size, as when there is no file yet, counts as room enough; the append then
  // creates the file or fails.
  if (ec || size + incoming <= options_.maxBytes) return true;
  engine::FileReadResult read = engine::ReadWholeFile(file_);
  // One grown past any reason (written by something else) is started afresh rather than read.
  if (!read.ok() && read.status != engine::FileReadStatus::TooLarge) return false;
  const std::string& text = read.bytes;
  // Keep about half, cut at a line start, so trimming is rare rather than once per line.
  const std::size_t keep = options_.maxBytes / 2;
  std::size_t from = text.size() > keep ? text.size() - keep : 0;
  if (from > 0) {
    // Starting one byte early keeps a line that begins exactly at the cut; with no newline found,
    // nothing is kept.
    const auto nl = text.find('\n', from - 1);
    from = nl == std::string::npos ? text.size() : nl + 1;
  }
  // Written beside the log and renamed over it, so a crash during the write leaves the old log
  // whole.
  fs::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file_, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

bool CrashLog::Append(std::string_view text) {
  if (file_.empty()) return false;
  std::string line = UtcTimestamp(std::chrono::system_clock::now());
  line += ' ';
  // One breadcrumb, one line: a newline inside the text would forge a second entry.
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  // Line and newline fit in half the bound, so they always fit beside the half TrimFor keeps:
  // 32767 + 1 bytes for 65536.
  if (line.size() + 1 > options_.maxBytes / 2) line.resize(options_.maxBytes / 2 - 1);
  line += '\n';

  std::lock_guard lock(mutex_);
  if (!TrimFor(line.size())) return false;
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << line;
  out.flush();
  return static_cast<bool>(out);
}

std::vector<std::string> CrashLog::Lines() const {
  std::vector<std::string> lines;
  if (file_.empty()) return lines;
  std::lock_guard lock(mutex_);
  const engine::FileReadResult read = engine::ReadWholeFile(file_);
  std::string_view rest = read.bytes;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    lines.emplace_back(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
  }
  return lines;
}

}  // namespace kit
