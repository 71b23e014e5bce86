#pragma once
// Which other apps this device could launch, by package id, as a mobile package manager answers
// it. The desktop has no such apps, so the list comes from a settings file: installed_apps.json
// in the data folder when present (a tester's own list), otherwise the shipped
// assets/device_apps/installed_apps.json. The file is a JSON array of id strings.
//
// A list that cannot be read makes every question fail with DeviceAppsError, as a package manager
// that cannot be asked would; a missing file is simply an empty list. Main thread only.

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace kit {

class DeviceAppsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What launching would start. On the desktop only the package id is known.
struct LaunchIntent {
  std::string packageId;
};

class InstalledApps : public engine::EngineSystem {
 public:
  static constexpr std::string_view kFileName = "installed_apps.json";
  static constexpr std::string_view kAssetPath = "device_apps/installed_apps.json";

  // Reads the settings file at once.
  InstalledApps();
  // A scripted list; no file is read.
  explicit InstalledApps(std::vector<std::string> ids);

  // Adds the registry to the engine, or returns the one already there.
  static InstalledApps& Install(engine::Engine& engine);
  static InstalledApps* Find();

  // Throw DeviceAppsError when the list could not be read.
  bool IsInstalled(std::string_view packageId) const;
  // Empty when no app with that id can be launched.
  std::optional<LaunchIntent> GetLaunchIntentForPackage(std::string_view packageId) const;
  // Whether the app could be launched. On the desktop nothing is started: the launch is recorded
  // and logged. False (never throws) when it is not installed or the list is unreadable.
  bool Launch(std::string_view packageId);

  // Reads the settings file again.
  void Reload();
  // Tests and tools: change the list; Replace also ends an unreadable state.
  void SetInstalled(std::string_view packageId, bool installed);
  void Replace(std::vector<std::string> ids);

  std::vector<std::string> Installed() const;
  const std::vector<std::string>& Launches() const { return launches_; }
  // Why the list is unreadable; empty when it is fine.
  const std::string& error() const { return error_; }

 private:
  void Check() const;

  std::set<std::string, std::less<>> ids_;
  std::string error_;
  std::vector<std::string> launches_;
};

// Parses the file's text; nullopt with `error` when it is not an array of strings.
std::optional<std::vector<std::string>> ParseInstalledApps(std::string_view json, std::string& error);

}  // namespace kit
