/*
 * Measures memory and top processor speed from the kernel's text files. The Parse functions take
 * text rather than paths, so they work on any sample; ProbeMachine feeds them the real files and
 * tries a second source when the first yields nothing. A figure that no source gives stays empty
 * for the caller to deal with.
 */
#include "engine/platform/SystemProbe.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/FileReader.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Calls f(key, value) for every "key: value" line.
template <typename F>
void ForEachField(std::string_view text, F&& f) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline leaves the text empty, which ends the loop after that line is
    // handled.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    f(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
}

// Reads the number at the very start and ignores what follows, so "16384 kB" gives 16384.
// from_chars skips no leading blanks, so the text must be trimmed first.
std::optional<double> LeadingNumber(std::string_view s) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || ptr == s.data() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& p) {
  // /proc files are small; the cap keeps a strange mount from feeding us forever.
  FileReadResult read = ReadWholeFile(p, 1 << 20);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

// Rounds to the nearest whole number. Values under 0.5 would round to 0 and are refused, and the
// upper bound keeps the cast within int.
std::optional<int> PositiveInt(std::optional<double> v) {
  if (!v || *v < 0.5 || *v > 2e9) return std::nullopt;
  return static_cast<int>(std::lround(*v));
}

}  // namespace

std::optional<int> ParseMemTotalMB(std::string_view meminfo) {
  std::optional<int> result;
  ForEachField(meminfo, [&](std::string_view key, std::string_view value) {
    if (key != "MemTotal" || result) return;
    // Floored first because PositiveInt would round up: 2047 kB gives 1 MB, not 2. Anything under
    // 1024 kB becomes 0 and so gives no result.
    if (auto kb = LeadingNumber(value)) result = PositiveInt(std::floor(*kb / 1024.0));
  });
  return result;
}

std::optional<int> ParseCpuInfoMHz(std::string_view cpuinfo) {
  std::optional<double> best;
  ForEachField(cpuinfo, [&](std::string_view key, std::string_view value) {
    if (key != "cpu MHz") return;
    // The file repeats this line for each core; the highest is kept unrounded and rounded once at
    // the end.
    if (auto mhz = LeadingNumber(value); mhz && (!best || *mhz > *best)) best = mhz;
  });
  return PositiveInt(best);
}

std::optional<int> ParseKHzAsMHz(std::string_view text) {
  auto khz = LeadingNumber(Trim(text));
  if (!khz) return std::nullopt;
  return PositiveInt(*khz / 1000.0);
}

MachineFacts ProbeMachine() {
  MachineFacts facts;
  if (auto text = ReadSmallFile("/proc/meminfo")) facts.memoryMB = ParseMemTotalMB(*text);
  if (!facts.memoryMB) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell. The product is formed in double, so a large
    // memory cannot overflow long.
    if (pages > 0 && pageSize > 0)
      facts.memoryMB =
          PositiveInt(static_cast<double>(pages) * static_cast<double>(pageSize) / (1024.0 * 1024.0));
  }

  // Big and little cores differ; the fastest one is what the game's tiering asks about.
  std::error_code ec;
  // With the error code, a directory that cannot be opened gives an empty range instead of an
  // exception, and the /proc/cpuinfo fallback takes over.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/devices/system/cpu", ec)) {
    const std::string name = entry.path().filename().string();
    // Keeps cpu0 or cpu12 and skips neighbours such as cpufreq and cpuidle, whose fourth character
    // is not a digit.
    if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 ||
        !std::isdigit(static_cast<unsigned char>(name[3])))
      continue;
    if (auto text = ReadSmallFile(entry.path() / "cpufreq" / "cpuinfo_max_freq")) {
      if (auto mhz = ParseKHzAsMHz(*text); mhz && (!facts.processorMHz || *mhz > *facts.processorMHz))
        facts.processorMHz = mhz;
    }
  }
  if (!facts.processorMHz) {
    if (auto text = ReadSmallFile("/proc/cpuinfo")) facts.processorMHz = ParseCpuInfoMHz(*text);
  }
  return facts;
}

}  // namespace engine
