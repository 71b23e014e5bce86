#pragma once
// The desktop remote configuration service: fetches a JSON object of string values from the
// configured source (an http(s) address through an HttpFetcher, or a file), keeps the fetched
// values apart from the active ones until Activate, and answers GetString from the active values,
// then the defaults, then "". Main thread only; completions arrive on the main thread through
// the MainThreadQueue, never inside FetchAsync.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MainThreadQueue.h"
#include "kit/services/HttpFetch.h"
#include "kit/services/RemoteConfigSettings.h"

namespace kit {

enum class FetchStatus {
  NoFetchYet,  // nothing fetched in this run
  Pending,     // a fetch is under way
  Success,
  Failure,    // unreachable, timed out, an HTTP error, or not a values document
  Throttled,  // the server answered 429: ask again later
};
std::string_view FetchStatusName(FetchStatus status);

struct RemoteConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
  // When the values last fetched successfully were fetched (a cached answer keeps the time of the
  // fetch that produced it); nullopt before any success.
  std::optional<std::chrono::system_clock::time_point> fetchTime;
  bool fromCache = false;  // the last success was answered from the cached copy
  std::string lastError;   // why the last fetch did not succeed; empty after a success
};

struct FetchResult {
  // False when the fetch was cancelled before it had an answer.
  bool completed = false;
  FetchStatus status = FetchStatus::NoFetchYet;
};
using FetchCallback = std::function<void(const FetchResult&)>;

class RemoteConfigService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // `poster` delivers completions to the main thread; `clock` (wall clock when empty) dates
  // fetches and judges cache ages.
  RemoteConfigService(RemoteConfigSettings settings, HttpFetcher fetcher,
                      engine::MainThreadQueue::Poster poster, Clock clock = {});
  // A pending fetch is dropped; its completion never runs.
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // Fetches, unless the last successful fetch from this source (in memory or in the cached copy)
  // is younger than `cacheAge`: then that answers, without the network. A cache age of zero
  // always fetches. While a fetch is pending, another call joins it. `done` may be empty.
  void FetchAsync(std::chrono::seconds cacheAge, FetchCallback done = {});
  // Ends a pending fetch at once: its callbacks are posted with completed = false and its late
  // answer is ignored. The status becomes Failure.
  void CancelFetch();
  // Makes the last fetched values the active ones. False when nothing new was fetched since the
  // last activation.
  bool Activate();

  std::string GetString(std::string_view key) const;
  const RemoteConfigInfo& Info() const;
  bool fetchPending() const;
  const RemoteConfigSettings& settings() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace kit
