#pragma once
// The store the game calls: its five operations (get/set int, get/set string, has key) on the
// current PrefsStore.
//
//   int gold = Prefs::GetInt("TotalGold", 0);
//   Prefs::SetInt("TotalGold", gold + 500);
//
// The app opens the store in the data folder at start-up and closes it at shutdown; a call made
// while no store is open opens one in DataFolder::Path() first. Thread-safe. Semantics (defaults,
// types, what a false from a set means) are those of PrefsStore.
//
// This is the game's own store, so it also holds the data folder's FolderLock while it is open:
// a second copy of the game on the same folder is refused instead of overwriting the first's
// progress with its own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/PrefsStore.h"

namespace engine {

struct PrefsOpenResult {
  bool persistent = false;  // writes can reach the disk (PrefsStore::Open's answer)
  bool refused = false;     // another copy of the game holds the folder: no store was opened
  std::string message;      // why it was refused, fit to show the player
  explicit operator bool() const { return persistent; }
};

class Prefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);
  // True once committed to disk; false leaves the value in memory and retries on the next set.
  static bool SetInt(std::string_view key, std::int32_t value);
  static bool SetString(std::string_view key, std::string_view value);

  // Makes <folder>/prefs.db the current store (closing the previous one). The app passes
  // DataFolder::Path(); tests pass a folder of their own. When another process holds the
  // folder's lock, nothing is opened (the store serves memory only and logs nothing: the caller
  // shows `message` and stops); a folder where no lock file can be made is opened unlocked.
  static PrefsOpenResult Open(const std::filesystem::path& folder, const PrefsOptions& options = {});
  // Saves what is pending, closes and lets go of the folder; the next call opens
  // DataFolder::Path() again.
  static void Close();

  // The current store (opened lazily), for LastWriteOk(), PendingWrites(), State().
  static PrefsStore& Store();
};

}  // namespace engine
