#include "engine/store/Prefs.h"

#include <atomic>
#include <mutex>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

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
  PrefsStore store;
};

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
      c.store.Open(DataFolder::Path());
      c.open.store(true, std::memory_order_release);
    }
  }
  return c.store;
}

bool Prefs::Open(const std::filesystem::path& folder, const PrefsOptions& options) {
  Current& c = Get();
  std::lock_guard lock(c.openMutex);
  const bool persistent = c.store.Open(folder, options);
  c.open.store(true, std::memory_order_release);
  return persistent;
}

void Prefs::Close() {
  Current& c = Get();
  std::lock_guard lock(c.openMutex);
  c.store.Close();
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
