#pragma once
// Helpers of the store's tests: a scratch folder, a plain SQLite view of the file (so tests do
// not trust the store to check itself), and a way to drop root's powers for permission cases.

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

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
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
    } else {
      sqlite3_busy_timeout(db_, 2000);
    }
  }
  ~RawDb() {
    if (db_) sqlite3_close_v2(db_);
  }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  bool Ok() const { return db_ != nullptr; }
  // Leaves the WAL in place at close, as a crash would.
  void KeepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

  bool Exec(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The first column of the first row, as text; nullopt when there is no row or an error.
  std::optional<std::string> Text(const std::string& sql) {
    if (!db_) return std::nullopt;
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      out = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))) : std::string();
    }
    sqlite3_finalize(s);
    return out;
  }
  std::string Integrity() { return Text("PRAGMA integrity_check").value_or("<no answer>"); }
  // The stored value of a key as text ("<absent>" when there is no row), bound, not spliced.
  std::string Value(const std::string& key) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<absent>";
    if (db_ &&
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(s) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
      }
    }
    sqlite3_finalize(s);
    return out;
  }
  int Rows() { return std::stoi(Text("SELECT count(*) FROM prefs").value_or("-1")); }
  // Changes whenever another connection commits.
  std::string DataVersion() { return Text("PRAGMA data_version").value_or("?"); }

 private:
  sqlite3* db_ = nullptr;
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
