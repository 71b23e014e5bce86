// Cost of reading outside input: a whole file through the capped reader, JSON with and without the
// nesting limit, and a settings struct read field by field against the macros' plain conversion.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileReader.h"
#include "engine/core/JsonInput.h"

using namespace engine;
using nlohmann::json;

namespace {

// These initial values double as the fallback for keys absent from the JSON.
struct Format {
  double fillRate = 1;
  double countdownSeconds = 5;
  std::int64_t paidMicros = 1000;
  std::string adNetwork = "simulated";
};
// The conversion fills absent keys from a default-constructed struct: the banner below gives no
// countdown, so it keeps 5. A field left out of this list would silently stay at its default too.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Format, fillRate, countdownSeconds, paidMicros, adNetwork)

struct Settings {
  std::string name = "network";
  double latencySeconds = 0.5;
  std::uint32_t seed = 1;
  bool rewardBeforeClose = true;
  Format banner, interstitial, rewarded;
};
// The three nested formats convert through the macro above, each with its own fallbacks.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Settings, name, latencySeconds, seed, rewardBeforeClose,
                                                banner, interstitial, rewarded)

const std::string kSettingsText = R"({
  "name": "Simulated network A", "latencySeconds": 0.25, "seed": 7, "rewardBeforeClose": false,
  "banner": {"fillRate": 0.9, "paidMicros": 800},
  "interstitial": {"fillRate": 1.0, "countdownSeconds": 5, "paidMicros": 15000, "adNetwork": "house"},
  "rewarded": {"fillRate": 1.0, "countdownSeconds": 15, "paidMicros": 30000}
})";

void BM_ReadWholeFile1MiB(benchmark::State& state) {
  // The process id in the name keeps benchmark processes running side by side from overwriting
  // each other's file.
  const auto file = std::filesystem::temp_directory_path() / ("bench-input-" + std::to_string(::getpid()));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the first read.
  std::ofstream(file, std::ios::binary) << std::string(std::size_t{1} << 20, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(file).bytes.size());
  std::filesystem::remove(file);
  // Shifting by 20 multiplies by the file's size: 3 iterations give 3145728 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) << 20);
}
BENCHMARK(BM_ReadWholeFile1MiB);

void BM_ParseSettingsPlain(benchmark::State& state) {
  // The last argument turns exceptions off, so bad text would yield a discarded value instead of a
  // throw.
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(kSettingsText, nullptr, false));
}
BENCHMARK(BM_ParseSettingsPlain);

void BM_ParseSettingsWithDepthLimit(benchmark::State& state) {
  std::string error;
  // Parses the same text as the plain benchmark, so the gap between the two is what ParseJson
  // adds.
  for (auto _ : state) benchmark::DoNotOptimize(ParseJson(kSettingsText, error));
}
BENCHMARK(BM_ParseSettingsWithDepthLimit);

void BM_RefuseDeepArray(benchmark::State& state) {
  // The brackets are never closed, so the text is invalid as well as deep; the time shows how soon
  // ParseJson gives up.
  const std::string deep(100000, '[');
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(ParseJson(deep, error));
}
BENCHMARK(BM_RefuseDeepArray);

void BM_SettingsPlainMacroConversion(benchmark::State& state) {
  // Parsed once before the loop, so only the conversion to the struct is timed.
  const json doc = json::parse(kSettingsText);
  for (auto _ : state) benchmark::DoNotOptimize(doc.get<Settings>());
}
BENCHMARK(BM_SettingsPlainMacroConversion);

void BM_SettingsReadFieldByField(benchmark::State& state) {
  const json doc = json::parse(kSettingsText);
  // Starts from the same parsed document as the macro benchmark, which makes the two times
  // directly comparable.
  for (auto _ : state) benchmark::DoNotOptimize(ReadFields<Settings>(doc, "bench"));
}
BENCHMARK(BM_SettingsReadFieldByField);

}  // namespace
