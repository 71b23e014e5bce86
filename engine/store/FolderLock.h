#pragma once
// A lock on a data folder held for as long as this object lives: one running game per folder,
// since two copies writing one store each overwrite the other's progress with their own.
//
// It is an flock() on a small file in the folder, so the kernel drops it when the process ends
// in any way (crash, kill -9, power cut): a lock file left by a dead process never blocks. The
// file holds the holder's process id, for the message shown to the second copy.

#include <filesystem>
#include <string>

namespace engine {

enum class FolderLockResult {
  Held,         // this object holds the lock
  HeldByOther,  // another process (or another lock in this one) holds it
  Unavailable,  // the lock file cannot be made (read-only folder...): nothing is held
};

class FolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on <folder>/instance.lock without waiting (releasing any held before).
  // `detail` says who holds it (HeldByOther) or why there is no lock (Unavailable).
  FolderLockResult Acquire(const std::filesystem::path& folder, std::string& detail);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
