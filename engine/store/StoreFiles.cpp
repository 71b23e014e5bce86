#include "engine/store/StoreFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <ctime>
#include <system_error>

namespace engine::store_files {
namespace fs = std::filesystem;
namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Taken(const fs::path& base) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(base, ec)) || fs::exists(fs::symlink_status(WalOf(base), ec));
}

}  // namespace

fs::path WalOf(const fs::path& db) { return fs::path(db.string() + "-wal"); }
fs::path ShmOf(const fs::path& db) { return fs::path(db.string() + "-shm"); }

fs::path AsideName(const fs::path& db, std::string_view tag) {
  const std::string base = db.string() + "." + std::string(tag) + "-" + UtcStamp();
  fs::path name(base);
  for (int n = 2; Taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool MoveAside(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(from, ec))) {
    fs::rename(from, to, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  }
  // A WAL left behind would be replayed into the fresh database: it has to go with its file.
  if (fs::exists(fs::symlink_status(WalOf(from), ec))) {
    fs::rename(WalOf(from), WalOf(to), ec);
    if (ec) {
      error = "its WAL could not be moved: " + ec.message();
      return false;
    }
  }
  if (fs::exists(fs::symlink_status(ShmOf(from), ec))) {
    fs::rename(ShmOf(from), ShmOf(to), ec);
    // The -shm is only an index SQLite rebuilds from the WAL; losing it loses nothing.
    if (ec) fs::remove(ShmOf(from), ec);
  }
  return true;
}

// AT_EACCESS: the ids the process acts with, which is what opening the file will be judged by.
bool IsWritableFolder(const fs::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}
bool IsReadableFile(const fs::path& file) {
  return ::faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) == 0;
}

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace engine::store_files
