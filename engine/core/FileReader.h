#pragma once
// The one way the game reads a whole file into memory. Every read has a size cap, so a huge or
// endless file (a planted link to /dev/zero, a runaway log, a broken download) can never take the
// memory of the run; the answer says plainly why a read failed instead of throwing. The reader
// itself logs nothing: the caller knows whether a missing file is news.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadStatus { Ok, Missing, TooLarge, Unreadable };

// Enough for every data table, sound and font the game ships, far below what hurts a phone.
inline constexpr std::size_t kDefaultFileReadCap = std::size_t{16} * 1024 * 1024;

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Unreadable;
  std::string bytes;  // the whole file when ok(), empty otherwise
  std::string error;  // why not, for a log line ("too large: more than 16777216 bytes")

  bool ok() const { return status == FileReadStatus::Ok; }
};

// Reads regular files only (a folder, a pipe or a device is Unreadable); a file that grows past
// `maxBytes` while it is read is TooLarge all the same.
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes = kDefaultFileReadCap);

}  // namespace engine
