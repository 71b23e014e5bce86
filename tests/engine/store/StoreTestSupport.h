#pragma once
// Helpers of the store's tests: a scratch folder, a plain SQLite view of the file (so tests do
// not trust the store to check itself), and a way to drop root's powers for permission cases.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/store/Sqlite.h"

namespace store_test {
namespace fs = std::filesystem;

// A fresh folder under the temp directory, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "store_test.XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // Permission cases leave read-only folders and unreadable files behind.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }
  fs::path Db() const { return path_ / "prefs.db"; }

 private:
  fs::path path_;
};

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// A plain SQLite connection to a file, for looking behind the store's back.
class RawDb {
 public:
  explicit RawDb(const fs::path& file, bool create = false) {
    using engine::sql::SqlOpen;
    engine::sql::SqlError error;
    db_ = engine::sql::SqlConnection::Open(file, create ? SqlOpen::ReadWriteCreate : SqlOpen::ReadWrite,
                                           std::chrono::seconds(2), error);
  }

  bool Ok() const { return db_ != nullptr; }
  // Leaves the WAL in place at close, as a crash would.
  void KeepWalOnClose() { db_->SkipCheckpointOnClose(); }

  bool Exec(const std::string& sql) { return db_ && !db_->Exec(sql); }
  // The first column of the first row, as text; nullopt when there is no row or an error.
  std::optional<std::string> Text(const std::string& sql) {
    if (!db_) return std::nullopt;
    engine::sql::SqlError error;
    engine::sql::SqlStatement s = db_->Prepare(sql, error);
    if (!s || s.Step(error) != engine::sql::StepResult::Row) return std::nullopt;
    return s.ColumnText(0);
  }
  std::string Integrity() { return Text("PRAGMA integrity_check").value_or("<no answer>"); }
  // The stored value of a key as text ("<absent>" when there is no row), bound, not spliced.
  std::string Value(const std::string& key) {
    if (!db_) return "<absent>";
    engine::sql::SqlError error;
    engine::sql::SqlStatement s = db_->Prepare("SELECT value FROM prefs WHERE key = ?1", error);
    if (!s || s.Bind(1, key) || s.Step(error) != engine::sql::StepResult::Row) return "<absent>";
    return s.ColumnText(0);
  }
  int Rows() { return std::stoi(Text("SELECT count(*) FROM prefs").value_or("-1")); }
  // Changes whenever another connection commits.
  std::string DataVersion() { return Text("PRAGMA data_version").value_or("?"); }

 private:
  std::unique_ptr<engine::sql::SqlConnection> db_;
};

// Runs the file checks as an unprivileged user. Root passes every permission check, so a
// read-only folder is still writable to it; this sets the effective uid (and gid) to "nobody"
// while the real and saved ids stay root, and puts them back when it ends. Not root: a no-op.
class AsUnprivileged {
 public:
  static constexpr uid_t kNobody = 65534;
  AsUnprivileged() {
    if (::geteuid() != 0) {
      active_ = true;
      return;
    }
    dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    active_ = dropped_;
  }
  ~AsUnprivileged() {
    if (::geteuid() != 0 && dropped_) {
      [[maybe_unused]] const int uid = ::seteuid(0);
      [[maybe_unused]] const int gid = ::setegid(0);
    }
  }
  AsUnprivileged(const AsUnprivileged&) = delete;
  AsUnprivileged& operator=(const AsUnprivileged&) = delete;

  // False when the ids could not be dropped (the case then has to be skipped).
  bool Active() const { return active_; }
  // Lets the dropped user into a folder (the temp folder is made 0700), adding no write bit.
  static void OpenUp(const fs::path& folder) {
    std::error_code ec;
    fs::permissions(
        folder,
        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
        fs::perm_options::add, ec);
  }

 private:
  bool active_ = false;
  bool dropped_ = false;
};

}  // namespace store_test
