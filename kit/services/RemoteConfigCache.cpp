/*
 * Stores one fetch as a JSON document and reads it back, refusing a document whose shape or time
 * does not fit. Load checks the whole shape before it takes a field, then the range of the time.
 * Save builds the text in memory, writes it beside the target and renames it into place. Failures
 * are logged and show in the return value; a missing file is not logged.
 */
#include "kit/services/RemoteConfigCache.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/core/FileReader.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "kit/services/TimeText.h"

namespace kit::remote_config_cache {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The clock's own end (in 2262): a later time would overflow its nanoseconds.
constexpr std::uint64_t kLatestFetchTimeMs = static_cast<std::uint64_t>(
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::duration::max())
        .count());
}  // namespace

std::optional<CachedFetch> Load(const fs::path& file) {
  const engine::FileReadResult read = engine::ReadWholeFile(file);
  if (read.status == engine::FileReadStatus::Missing) return std::nullopt;
  if (!read.ok()) {
    engine::Log::Warning("remote config: cached copy {} is ignored: {}", file.string(), read.error);
    return std::nullopt;
  }
  std::string error;
  const std::optional<json> parsed = engine::ParseJson(read.bytes, error);
  // A failed parse becomes a JSON null here, which the shape test below turns away.
  const json doc = parsed.value_or(json());
  const bool shaped = parsed && doc.is_object() && doc.contains("source") && doc["source"].is_string() &&
                      doc.contains("fetchTimeMs") && doc["fetchTimeMs"].is_number_integer() &&
                      doc.contains("values") && doc["values"].is_object();
  if (!shaped) {
    engine::Log::Warning("remote config: cached copy {} is damaged and ignored", file.string());
    return std::nullopt;
  }
  // We only ever write times after 1970 that the clock can hold; any other was not written by us.
  const json& fetchTimeMs = doc["fetchTimeMs"];
  // The parser stores non-negative integers as unsigned, so the first test refuses a time such as
  // -5; the second keeps the conversion to the clock's own unit from overflowing.
  if (!fetchTimeMs.is_number_unsigned() || fetchTimeMs.get<std::uint64_t>() > kLatestFetchTimeMs) {
    engine::Log::Warning("remote config: cached copy {} has an impossible fetch time and is ignored",
                         file.string());
    return std::nullopt;
  }
  CachedFetch out;
  out.source = doc["source"].get<std::string>();
  out.fetchTime = FromUnixMillis(fetchTimeMs.get<std::int64_t>());
  for (const auto& [key, value] : doc["values"].items()) {
    // A value of another type is dropped alone; the rest of the copy still counts.
    if (value.is_string()) out.values.emplace(key, value.get<std::string>());
  }
  return out;
}

bool Save(const fs::path& file, const CachedFetch& fetch) {
  json doc;
  doc["source"] = fetch.source;
  doc["fetchTimeMs"] = ToUnixMillis(fetch.fetchTime);
  doc["values"] = json::object();
  for (const auto& [key, value] : fetch.values) doc["values"][key] = value;
  // Remote text may hold invalid UTF-8; replace it rather than throw.
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);

  fs::path temp = file;
  // The temporary name lies in the same folder as the target, so the rename does not have to cross
  // file systems.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, so that a late write error such as a full disk shows in the stream
    // state; a failed open shows there too.
    out.flush();
    if (!out) {
      engine::Log::Warning("remote config: cached copy {} cannot be written", temp.string());
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  // The block above has closed the stream by now; some platforms refuse to rename an open file.
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    engine::Log::Warning("remote config: cached copy {} cannot be replaced: {}", file.string(), ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace kit::remote_config_cache
