#pragma once
// Checks, and where it can fixes, what the desktop services need before use: a data folder that
// exists (created when missing) and can be written. The answer comes on a worker thread, as a
// mobile services package delivers it: a continuation must only do thread-safe things there
// (subscribe to messaging, post to the main thread).

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace kit {

enum class DependencyStatus {
  Available,
  UnavailableMissing,     // the data folder is missing and cannot be created
  UnavailablePermission,  // the data folder cannot be written
  UnavailableInvalid,     // the data folder path names something that is not a folder
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

class DependencyCheck {
 public:
  using Continuation = std::function<void(DependencyStatus)>;

  // `poster` carries the report of a continuation that threw to the main thread's log.
  explicit DependencyCheck(engine::MainThreadQueue::Poster poster);
  // Waits for running checks: their continuations finish first.
  ~DependencyCheck();
  DependencyCheck(const DependencyCheck&) = delete;
  DependencyCheck& operator=(const DependencyCheck&) = delete;

  // Returns at once; `continuation` runs on a worker thread with the result.
  void CheckAndFixDependenciesAsync(Continuation continuation);
  // Tests: every later check reports `status` without looking; nullopt checks for real again.
  void ScriptResult(std::optional<DependencyStatus> status);

 private:
  engine::MainThreadQueue::Poster poster_;
  std::mutex mutex_;
  std::optional<DependencyStatus> scripted_;
  std::vector<std::jthread> workers_;
};

// The check itself, on the calling thread.
DependencyStatus CheckDataFolder(const std::filesystem::path& folder);

}  // namespace kit
