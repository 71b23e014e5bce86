#include "engine/store/Prefs.h"

#include <atomic>
#include <mutex>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/store/FolderLock.h"

namespace engine {
namespace {

struct Current {
  Current() {
    // The store logs when it closes at exit, so the log must outlive it: statics are destroyed
    // in reverse order of construction, and this makes sure the log's state came first.
    LogCapture touch;
  }
  std::mutex openMutex;
  std::atomic<bool> open{false};
  FolderLock lock;  // released after the store closes
  PrefsStore store;
};

// Under openMutex.
PrefsOpenResult OpenLocked(Current& c, const std::filesystem::path& folder, const PrefsOptions& options) {
  c.store.Close();
  c.lock.Release();
  PrefsOpenResult result;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string detail;
  switch (c.lock.Acquire(folder, detail)) {
    case FolderLockResult::Held: break;
    case FolderLockResult::HeldByOther:
      result.refused = true;
      result.message = "another copy of the game is already running with the data folder " + folder.string() +
                       " (" + detail + "); close it before starting this one";
      c.open.store(true, std::memory_order_release);
      return result;
    case FolderLockResult::Unavailable:
      // Such a folder cannot take the store's writes either; the store's open says so in full.
      Log::Warning("prefs: the data folder cannot be locked against a second copy of the game ({})", detail);
      break;
  }
  result.persistent = c.store.Open(folder, options);
  c.open.store(true, std::memory_order_release);
  return result;
}

Current& Get() {
  static Current current;
  return current;
}

}  // namespace

PrefsStore& Prefs::Store() {
  Current& c = Get();
  if (!c.open.load(std::memory_order_acquire)) {
    std::lock_guard lock(c.openMutex);
    if (!c.open.load(std::memory_order_relaxed)) {
      const PrefsOpenResult result = OpenLocked(c, DataFolder::Path(), {});
      if (result.refused) Log::Error("prefs: {}; this run keeps its progress in memory only", result.message);
    }
  }
  return c.store;
}

PrefsOpenResult Prefs::Open(const std::filesystem::path& folder, const PrefsOptions& options) {
  Current& c = Get();
  std::lock_guard lock(c.openMutex);
  return OpenLocked(c, folder, options);
}

void Prefs::Close() {
  Current& c = Get();
  std::lock_guard lock(c.openMutex);
  c.store.Close();
  c.lock.Release();
  c.open.store(false, std::memory_order_release);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) {
  return Store().GetInt(key, fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }

}  // namespace engine
