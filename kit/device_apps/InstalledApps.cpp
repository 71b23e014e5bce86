/*
 * Keeps a sorted set of package ids read from a JSON list and answers questions about it. Reload
 * picks one file, ReadList fetches its text and ParseInstalledApps checks it; a failure at any of
 * these steps leaves the set empty and a reason in error_. That string doubles as the unreadable
 * flag: queries throw while it is set, whereas Launch returns false.
 */
#include "kit/device_apps/InstalledApps.h"

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/FileReader.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace kit {
namespace fs = std::filesystem;

namespace {
// A list of package ids is small; anything past this is not one.
constexpr std::size_t kMaxListBytes = std::size_t{1} * 1024 * 1024;

// The size limit goes to the reader, so an oversized file comes back as a failed read with its
// reason in `error`.
std::optional<std::string> ReadList(const fs::path& file, std::string& error) {
  engine::FileReadResult read = engine::ReadWholeFile(file, kMaxListBytes);
  if (!read.ok()) {
    error = file.string() + " cannot be read (" + read.error + ")";
    return std::nullopt;
  }
  return std::move(read.bytes);
}
}  // namespace

std::optional<std::vector<std::string>> ParseInstalledApps(std::string_view text, std::string& error) {
  std::string why;
  const auto doc = engine::ParseJson(text, why);
  if (!doc || !doc->is_array()) {
    // Covers both broken JSON and valid JSON of another kind; the parser's reason is added only
    // when it gave one.
    error = "not a JSON array of package ids" + (why.empty() ? std::string() : " (" + why + ")");
    return std::nullopt;
  }
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < doc->size(); ++i) {
    const auto& v = (*doc)[i];
    if (!v.is_string()) {
      // One bad entry rejects the whole list. The index counts from zero: for ["a", 5] the message
      // names entry 1.
      error = "entry " + std::to_string(i) + " is " + std::string(engine::JsonKind(v)) +
              ", not a package id string";
      return std::nullopt;
    }
    ids.push_back(v.get<std::string>());
  }
  return ids;
}

InstalledApps::InstalledApps() { Reload(); }

InstalledApps::InstalledApps(std::vector<std::string> ids) { Replace(std::move(ids)); }

InstalledApps& InstalledApps::Install(engine::Engine& engine) {
  if (auto* existing = engine.FindSystem<InstalledApps>()) return *existing;
  return *engine.AddOwnedSystem(std::make_unique<InstalledApps>());
}

InstalledApps* InstalledApps::Find() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->FindSystem<InstalledApps>() : nullptr;
}

// Starts from a clean state, so ids added by SetInstalled are dropped; recorded launches stay.
void InstalledApps::Reload() {
  ids_.clear();
  error_.clear();
  fs::path file = engine::DataFolder::Path() / kFileName;
  std::optional<std::string> text;
  std::error_code ec;
  // The error_code overload does not throw; a failed check counts as absent and leads to the
  // shipped list. Once the tester's file is found, though, its errors are final and the shipped
  // list is not tried.
  if (fs::exists(file, ec)) {
    // A link in the data folder must not lead the read elsewhere.
    if (!engine::DataFolder::Contains(file)) {
      error_ = file.string() + " leads out of the data folder";
    } else {
      text = ReadList(file, error_);
    }
  } else {
    file = engine::Assets::Path(kAssetPath);
    if (file.empty() || !fs::exists(file, ec)) return;  // no list anywhere: nothing is installed
    text = ReadList(file, error_);
  }
  if (text) {
    std::string why;
    if (auto ids = ParseInstalledApps(*text, why)) {
      // The set drops duplicate ids.
      ids_.insert(ids->begin(), ids->end());
    } else {
      error_ = file.string() + ": " + why;
    }
  }
  if (!error_.empty()) engine::Log::Error("installed apps list unreadable: {}", error_);
}

void InstalledApps::Check() const {
  if (!error_.empty()) throw DeviceAppsError("installed apps list unreadable: " + error_);
}

bool InstalledApps::IsInstalled(std::string_view packageId) const {
  Check();
  // An empty id is never installed, even if the list holds one. The set's transparent comparator
  // lets find take the string_view without building a string.
  return !packageId.empty() && ids_.find(packageId) != ids_.end();
}

std::optional<LaunchIntent> InstalledApps::GetLaunchIntentForPackage(std::string_view packageId) const {
  if (!IsInstalled(packageId)) return std::nullopt;
  return LaunchIntent{std::string(packageId)};
}

bool InstalledApps::Launch(std::string_view packageId) {
  // Testing error_ first keeps IsInstalled from throwing here.
  if (!error_.empty() || !IsInstalled(packageId)) return false;
  launches_.emplace_back(packageId);
  engine::Log::Info("device apps: launch {}", packageId);
  return true;
}

// Leaves error_ alone, so queries still throw after a failed read until Replace or a successful
// Reload.
void InstalledApps::SetInstalled(std::string_view packageId, bool installed) {
  if (installed) {
    ids_.emplace(packageId);
  } else if (auto it = ids_.find(packageId); it != ids_.end()) {
    ids_.erase(it);
  }
}

void InstalledApps::Replace(std::vector<std::string> ids) {
  error_.clear();
  ids_.clear();
  for (auto& id : ids) ids_.insert(std::move(id));
}

// Ids come out in sorted order, and an unreadable list does not make this throw.
std::vector<std::string> InstalledApps::Installed() const { return {ids_.begin(), ids_.end()}; }

}  // namespace kit
