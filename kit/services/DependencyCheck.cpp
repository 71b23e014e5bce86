/*
 * Finds out whether the data folder is usable by creating it if needed and writing a small probe
 * file. Each asynchronous check runs on its own jthread, held in workers_ until the destructor
 * joins it. The continuation is called on that worker thread, not on the caller's; only the report
 * of an exception from it goes through the poster.
 */
#include "kit/services/DependencyCheck.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace kit {
namespace fs = std::filesystem;

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "UnavailableOther";
}

// The probe's name carries a hash of the thread id, to keep checks running at the same time from
// sharing a file.
DependencyStatus CheckDataFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty()) return DependencyStatus::UnavailableInvalid;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return DependencyStatus::UnavailableInvalid;
  if (!fs::exists(folder, ec)) {
    // Makes missing parents too; a failure counts as missing whatever its cause, even a parent
    // that denies writing.
    fs::create_directories(folder, ec);
    if (ec) return DependencyStatus::UnavailableMissing;
  }
  // Only a real write tells: permissions, read-only mounts and full disks all show here.
  const fs::path probe = folder / (".services-check-" +
                                   std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
  bool written = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "ok";
    out.flush();
    written = static_cast<bool>(out);
  }
  // Runs after the stream's scope has closed the file, as Windows refuses to remove an open one. A
  // failed removal does not change the result.
  fs::remove(probe, ec);
  return written ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

DependencyCheck::DependencyCheck(engine::MainThreadQueue::Poster poster) : poster_(std::move(poster)) {}

DependencyCheck::~DependencyCheck() {
  // Declared outside the locked block so the joins happen with mutex_ free; a continuation calling
  // ScriptResult meanwhile would otherwise deadlock.
  std::vector<std::jthread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // jthreads join as they go.
}

void DependencyCheck::CheckAndFixDependenciesAsync(Continuation continuation) {
  std::optional<DependencyStatus> scripted;
  {
    std::lock_guard lock(mutex_);
    scripted = scripted_;
  }
  // The data folder's path is read here: DataFolder is the main thread's.
  const fs::path folder = engine::DataFolder::Path();
  auto poster = poster_;
  std::jthread worker([scripted, folder, poster, continuation = std::move(continuation)] {
    const DependencyStatus status = scripted ? *scripted : CheckDataFolder(folder);
    if (!continuation) return;
    // An exception leaving a thread's function would end the process through std::terminate.
    try {
      continuation(status);
    } catch (const std::exception& ex) {
      poster.Post([what = std::string(ex.what())] {
        engine::Log::Error("services: dependency check continuation failed: {}", what);
      });
    }
  });
  std::lock_guard lock(mutex_);
  workers_.push_back(std::move(worker));
}

// Applies to checks started afterwards, as each takes its copy at the start; nullopt brings back
// the real folder check.
void DependencyCheck::ScriptResult(std::optional<DependencyStatus> status) {
  std::lock_guard lock(mutex_);
  scripted_ = status;
}

}  // namespace kit
