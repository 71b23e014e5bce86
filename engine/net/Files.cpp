/*
 * Puts one path check in front of file access: Exists, Read, Write and Delete each call Resolve
 * first and go on only with the full path it returns. Write does not open the target itself; it
 * fills a temporary file in the same folder, flushes it and renames it over the target. The caller
 * gets an empty optional or false on failure and the reason goes to the log, but Exists, Read and
 * Delete stay silent about a missing file.
 */
#include "engine/net/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::optional<fs::path> Refuse(std::string_view path, std::string_view why) {
  Log::Error("file path refused ({}): {}", why, path);
  return std::nullopt;
}

// Reads the thread's current errno, so it must run before another call that may overwrite it.
std::string Errno() { return std::strerror(errno); }

// write may take fewer bytes than it was given: if 4 of 10 go out, the loop drops those 4 and
// offers the other 6. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal came before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a finished rename survive a power cut.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened by now, so a failure here is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::optional<fs::path> Files::Resolve(std::string_view path) {
  if (path.empty()) return Refuse(path, "empty");
  // System calls stop at the first NUL, so the file opened would differ from the path checked.
  if (path.find('\0') != std::string_view::npos) return Refuse(path, "contains a NUL byte");
  const fs::path p{std::string(path)};
  // Looks at the parts before lexically_normal, which would fold "a/../b" into "b". Whole parts
  // are compared, so a name like "a..b" passes.
  for (const fs::path& part : p) {
    if (part == "..") return Refuse(path, "contains ..");
  }
  const fs::path full = (p.is_absolute() ? p : DataFolder::Path() / p).lexically_normal();
  // "pics/" and "." both end in a slash once joined and normalised, which leaves no file name.
  if (!full.has_filename()) return Refuse(path, "names a folder");
  // Contains resolves symbolic links, so a link inside the folder that points out is caught too.
  if (!DataFolder::Contains(full)) return Refuse(path, "outside the data folder");
  return full;
}

bool Files::Exists(std::string_view path) {
  const auto full = Resolve(path);
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

std::optional<std::string> Files::Read(std::string_view path, std::size_t maxBytes) {
  const auto full = Resolve(path);
  if (!full) return std::nullopt;
  FileReadResult read = ReadWholeFile(*full, maxBytes);
  if (read.status == FileReadStatus::Missing) return std::nullopt;
  if (!read.ok()) {
    Log::Error("file {} cannot be read: {}", full->string(), read.error);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

bool Files::Write(std::string_view path, std::string_view bytes) {
  const auto full = Resolve(path);
  if (!full) return false;
  const fs::path folder = full->parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("folder {} cannot be made: {}", folder.string(), ec.message());
    return false;
  }
  // Together with the process id, this gives simultaneous writers of one file separate temporary
  // names.
  static std::atomic<unsigned> counter{0};
  const fs::path temp = folder / ("." + full->filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                  "-" + std::to_string(counter++));
  // O_EXCL|O_NOFOLLOW: the temporary name is ours alone and never follows a planted link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("file {} cannot be written: {}", full->string(), Errno());
    return false;
  }
  // The bytes must be on disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Taken before close, which may change errno.
  const std::string writeError = written ? "" : Errno();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), full->c_str()) != 0) {
    Log::Error("file {} cannot be written: {}", full->string(), written && closed ? Errno() : writeError);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool Files::Delete(std::string_view path) {
  const auto full = Resolve(path);
  if (!full) return false;
  std::error_code ec;
  // Looks at a link itself, not its target, so a link to a folder counts as removable and only the
  // link goes.
  const fs::file_status st = fs::symlink_status(*full, ec);
  if (!fs::exists(st)) return false;
  if (fs::is_directory(st)) {
    Log::Error("file {} is a folder and is not deleted", full->string());
    return false;
  }
  if (!fs::remove(*full, ec) || ec) {
    Log::Error("file {} cannot be deleted: {}", full->string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
