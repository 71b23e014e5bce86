/*
 * Keeps one process-wide data folder and tests whether paths fall inside it. The folder stays
 * unset until Set stores one or the first Path call settles on the default, creating it on disk.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& Current() {
  static fs::path path;
  return path;
}

std::string FolderName() {
  std::string name;
  for (const char* c = build::kProductName; *c; ++c) {
    if (*c != ' ') name += *c;
  }
  return name;
}

}  // namespace

fs::path DataFolder::Default() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / FolderName();
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / FolderName();
  return fs::temp_directory_path() / FolderName();
}

const fs::path& DataFolder::Path() {
  if (Current().empty()) Set({});
  return Current();
}

void DataFolder::Set(const fs::path& path) {
  fs::path chosen = path.empty() ? Default() : path;
  std::error_code ec;
  fs::create_directories(chosen, ec);
  if (ec) Log::Error("data folder {} cannot be created: {}", chosen.string(), ec.message());
  fs::path absolute = fs::absolute(chosen, ec);
  // A folder that could not be created is still stored; the error is only logged.
  Current() = (ec ? chosen : absolute).lexically_normal();
}

bool DataFolder::Contains(const fs::path& candidate) {
  // The system would read such a name only up to the NUL: a different file than the one checked.
  if (candidate.native().find('\0') != std::string::npos) return false;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(Path(), ec);
  fs::path full = candidate.is_absolute() ? candidate : Path() / candidate;
  // Follows symlinks too, and accepts a tail that does not exist yet.
  full = fs::weakly_canonical(full, ec);
  if (ec) return false;
  auto r = root.begin();
  auto f = full.begin();
  // Compares whole components: with root /a/data, /a/data2/x fails at data2, though a string
  // prefix test would pass it.
  for (; r != root.end(); ++r, ++f) {
    if (f == full.end() || *r != *f) return false;
  }
  // The folder itself does not count as inside.
  return f != full.end();
}

}  // namespace engine
