// The store's costs as the game pays them: a durable set (one committed one-key transaction,
// WAL + synchronous=FULL, so it survives a power cut) and a get served from the in-memory mirror.
//
// Targets on this machine kind: set median <= 100 us, the worst of 100 000 sets below 2 ms (the
// WAL checkpoint runs on the store's worker, never inside a set), get <= 100 ns. The set
// benchmarks time each call and report p50/p99/max and the sets slower than 2 ms as counters;
// the database lives in a fresh folder under $GAME_BENCH_DIR or the temp directory (a tmpfs there
// takes the disk's fsync out of the figures, leaving the store's own share).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefsStore;

constexpr int kKeys = 300;  // about what the key families add up to for a well-played save

class Scratch {
 public:
  Scratch() {
    const char* base = std::getenv("GAME_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "bench_store.XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  keys.reserve(kKeys);
  for (int i = 0; i < kKeys; ++i) keys.push_back("UnlockedCustmization" + std::to_string(i));
  return keys;
}

// A store holding kKeys int keys and "LastRewarded".
struct Filled {
  Scratch folder;
  PrefsStore store;
  std::vector<std::string> keys = Keys();
  Filled() {
    engine::Log::SetPrinting(false);
    store.Open(folder.Path());
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[static_cast<std::size_t>(i)], i);
    store.SetString("LastRewarded", "638412345678901234");
  }
};

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["over_2ms"] =
      static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 2000.0));
}

template <typename SetOnce>
void TimedSets(benchmark::State& state, SetOnce setOnce) {
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = setOnce(i++);
    const auto end = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError("a set did not reach the disk");
      break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportLatencies(state, micros);
}

// Every call changes the value, so every call commits a transaction; 100 000 of them fill and
// checkpoint the WAL about a hundred times.
void BM_SetIntDurable(benchmark::State& state) {
  Filled f;
  TimedSets(state,
            [&](int i) { return f.store.SetInt(f.keys[static_cast<std::size_t>(i % kKeys)], 1000 + i); });
  state.counters["checkpoints"] = f.store.CheckpointsCompleted();
  std::error_code ec;
  state.counters["wal_kib"] =
      static_cast<double>(fs::file_size(f.store.DatabasePath().string() + "-wal", ec)) / 1024;
}
BENCHMARK(BM_SetIntDurable)->Iterations(100000);

void BM_SetStringDurable(benchmark::State& state) {
  Filled f;
  TimedSets(state, [&](int i) {
    return f.store.SetString("LastRewarded", std::to_string(638412345678901234LL + i));
  });
}
BENCHMARK(BM_SetStringDurable);

// The gameplay scene writes its default unlocks on every start: those sets change nothing.
void BM_SetUnchanged(benchmark::State& state) {
  Filled f;
  int i = 0;
  for (auto _ : state) {
    const auto k = static_cast<std::size_t>(i++ % kKeys);
    benchmark::DoNotOptimize(f.store.SetInt(f.keys[k], static_cast<int>(k)));
  }
}
BENCHMARK(BM_SetUnchanged);

void BM_GetInt(benchmark::State& state) {
  Filled f;
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(f.store.GetInt(f.keys[static_cast<std::size_t>(i++ % kKeys)], 0));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
  Filled f;
  for (auto _ : state) benchmark::DoNotOptimize(f.store.GetInt("CurrentLevelC9", 1));
}
BENCHMARK(BM_GetIntAbsent);

void BM_GetString(benchmark::State& state) {
  Filled f;
  for (auto _ : state) benchmark::DoNotOptimize(f.store.GetString("LastRewarded", "0"));
}
BENCHMARK(BM_GetString);

void BM_HasKey(benchmark::State& state) {
  Filled f;
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(f.store.HasKey(f.keys[static_cast<std::size_t>(i++ % kKeys)]));
}
BENCHMARK(BM_HasKey);

// What game code calls: the static facade over the current store.
void BM_FacadeGetInt(benchmark::State& state) {
  Scratch folder;
  engine::Log::SetPrinting(false);
  engine::Prefs::Open(folder.Path());
  engine::Prefs::SetInt("TotalGold", 4200);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt("TotalGold", 0));
  engine::Prefs::Close();
}
BENCHMARK(BM_FacadeGetInt);

}  // namespace
