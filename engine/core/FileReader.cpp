#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

FileReadResult Failed(FileReadStatus status, std::string error) {
  FileReadResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

FileReadResult FromErrno(int err) {
  const bool missing = err == ENOENT || err == ENOTDIR;
  return Failed(missing ? FileReadStatus::Missing : FileReadStatus::Unreadable, std::strerror(err));
}

FileReadResult TooLarge(std::size_t maxBytes) {
  return Failed(FileReadStatus::TooLarge, "too large: more than " + std::to_string(maxBytes) + " bytes");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  if (file.native().find('\0') != std::string::npos)
    return Failed(FileReadStatus::Unreadable, "the path contains a NUL byte");
  // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused just below.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return FromErrno(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Failed(FileReadStatus::Unreadable, "not a regular file");
  if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TooLarge(maxBytes);

  FileReadResult r;
  r.bytes.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
  // The size from fstat is only a hint (files under /proc report 0, a log may grow): read in
  // chunks until the end, one byte past the cap at most.
  std::array<char, std::size_t{64} * 1024> chunk{};
  for (;;) {
    const std::size_t room = maxBytes - r.bytes.size() + 1;
    const ssize_t n = ::read(fd.get(), chunk.data(), std::min(chunk.size(), room));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(FileReadStatus::Unreadable, std::strerror(errno));
    }
    if (n == 0) break;
    r.bytes.append(chunk.data(), static_cast<std::size_t>(n));
    if (r.bytes.size() > maxBytes) return TooLarge(maxBytes);
  }
  r.status = FileReadStatus::Ok;
  return r;
}

}  // namespace engine
