#pragma once
// The copy of the last successful fetch kept in the data folder, so a fetch that allows a cache
// age can be answered without the network, also in a later run.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "kit/services/RemoteConfigSettings.h"

namespace kit {

struct CachedFetch {
  std::string source;  // RemoteConfigSettings::SourceName() of the fetch
  std::chrono::system_clock::time_point fetchTime;
  ConfigValues values;
};

namespace remote_config_cache {

inline constexpr std::string_view kFileName = "remote_config_cache.json";

// nullopt when the file is missing or not a cache we wrote (a damaged one is logged).
std::optional<CachedFetch> Load(const std::filesystem::path& file);
// Written whole to a temporary file and renamed over the old one, so a crash mid-write leaves
// the previous copy. False (logged) when the file cannot be written.
bool Save(const std::filesystem::path& file, const CachedFetch& fetch);

}  // namespace remote_config_cache
}  // namespace kit
