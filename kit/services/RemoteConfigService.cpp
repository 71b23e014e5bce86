/*
 * Runs one fetch at a time and keeps its values aside until they are activated. FetchAsync queues
 * the callback and, when idle, starts a numbered fetch; Start tries a young copy, then the file,
 * then the web request, and posts the outcome to the main thread. Finish runs there, drops an
 * answer whose number is no longer current, updates info and cache, and calls the waiting
 * callbacks. The state has no lock, so it must be touched on the main thread only; the network
 * callback just posts a task and reads none of it.
 */
#include "kit/services/RemoteConfigService.h"

#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "kit/services/RemoteConfigCache.h"

namespace kit {
namespace fs = std::filesystem;
using std::chrono::system_clock;

std::string_view FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::NoFetchYet: return "NoFetchYet";
    case FetchStatus::Pending: return "Pending";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Throttled: return "Throttled";
  }
  // Reached only by a value outside the enum, which then reads as a failure.
  return "Failure";
}

namespace {

// What one fetch came back with, decided on the main thread.
struct Answer {
  // Starts as a failure, so only a path that sets Success explicitly can report one.
  FetchStatus status = FetchStatus::Failure;
  ConfigValues values;
  std::string error;
  bool fromCache = false;
  // Filled in by Start for a cached answer only; Finish dates a fresh one.
  system_clock::time_point fetchTime;
};

Answer Failed(std::string error) {
  Answer a;
  a.error = std::move(error);
  return a;
}

Answer FromBody(std::string_view body) {
  std::string error;
  auto values = ParseConfigValues(body, error);
  if (!values) return Failed("the answer is not a JSON object of strings (" + error + ")");
  Answer a;
  a.status = FetchStatus::Success;
  a.values = std::move(*values);
  return a;
}

// Checks from the outside in: transport, throttling, status, size, then the document. 429 has to
// be tested before the general status range, which would report it as a plain failure.
Answer FromHttp(const HttpResult& r, std::size_t maxBytes) {
  if (!r.transportOk) return Failed(r.error.empty() ? "no answer" : r.error);
  if (r.status == 429) {
    Answer a = Failed("HTTP 429: the server asks to fetch less often");
    a.status = FetchStatus::Throttled;
    return a;
  }
  if (r.status < 200 || r.status > 299) return Failed("HTTP " + std::to_string(r.status));
  // Checked here as well, because a fetcher can be any function and may not apply the cap itself.
  if (r.body.size() > maxBytes)
    return Failed("the answer is larger than " + std::to_string(maxBytes) + " bytes");
  return FromBody(r.body);
}

// The limit is exclusive: with a cache age of 3600 seconds, a copy 3599 seconds old is young and
// one of exactly 3600 is not.
bool Young(system_clock::time_point fetched, system_clock::time_point now, std::chrono::seconds cacheAge) {
  // A copy dated in the future (the clock was set back) is not trusted to be young.
  // Compared in whole seconds: a cache age of many years would overflow the clock's nanoseconds.
  return now >= fetched && std::chrono::duration_cast<std::chrono::seconds>(now - fetched) < cacheAge;
}

}  // namespace

// Shared ownership lets posted work hold a weak pointer: once the service is gone, lock() fails
// and the answer is dropped.
struct RemoteConfigService::State : std::enable_shared_from_this<State> {
  RemoteConfigSettings settings;
  HttpFetcher fetcher;
  engine::MainThreadQueue::Poster poster;
  Clock clock;

  RemoteConfigInfo info;
  std::optional<CachedFetch> lastFetched;  // last success of this run
  bool fetchedActivated = true;            // nothing new to activate yet
  ConfigValues active;
  bool pending = false;
  std::uint64_t generation = 0;  // bumped per fetch, so a cancelled fetch's late answer is ignored
  // One entry per FetchAsync call that the pending fetch will answer; entries may be empty
  // functions.
  std::vector<FetchCallback> waiters;
  AbortFetch abort;  // of the request under way, when the fetcher offers one

  fs::path CacheFile() const { return engine::DataFolder::Path() / remote_config_cache::kFileName; }

  // Posts `answer` to the main thread for the fetch numbered `gen`.
  void PostAnswer(std::uint64_t gen, Answer answer) {
    std::weak_ptr<State> weak = weak_from_this();
    poster.Post([weak, gen, answer = std::move(answer)]() mutable {
      if (auto self = weak.lock()) self->Finish(gen, std::move(answer));
    });
  }

  // Looks in memory first, then in the cache file, which can also serve a later run. A copy counts
  // only if its source name matches the current settings, so values fetched from another address
  // or file are not reused.
  std::optional<CachedFetch> YoungCopy(std::chrono::seconds cacheAge) const {
    if (cacheAge <= std::chrono::seconds::zero()) return std::nullopt;
    const auto now = clock();
    const std::string source = settings.SourceName();
    if (lastFetched && lastFetched->source == source && Young(lastFetched->fetchTime, now, cacheAge))
      return lastFetched;
    auto cached = remote_config_cache::Load(CacheFile());
    if (cached && cached->source == source && Young(cached->fetchTime, now, cacheAge)) return cached;
    return std::nullopt;
  }

  void Start(std::uint64_t gen, std::chrono::seconds cacheAge) {
    if (auto copy = YoungCopy(cacheAge)) {
      Answer a;
      a.status = FetchStatus::Success;
      a.values = std::move(copy->values);
      a.fromCache = true;
      a.fetchTime = copy->fetchTime;
      // Posted even though the answer is already known, so that no callback runs inside
      // FetchAsync.
      PostAnswer(gen, std::move(a));
      return;
    }
    if (!settings.file.empty()) {
      PostAnswer(gen, ReadFileSource());
      return;
    }
    if (settings.url.empty()) {
      PostAnswer(gen, Failed("no remote config source is configured"));
      return;
    }
    if (!fetcher) {
      PostAnswer(gen, Failed("no web requests are available to fetch " + settings.url));
      return;
    }
    std::weak_ptr<State> weak = weak_from_this();
    // The cap and the poster are copied out because the network callback may run on another
    // thread, where it must not read the state.
    const std::size_t maxBytes = settings.maxBytes;
    auto p = poster;
    abort = fetcher(HttpGet{settings.url, settings.timeout, settings.maxBytes},
                    [weak, gen, maxBytes, p](HttpResult result) {
                      p.Post([weak, gen, maxBytes, result = std::move(result)] {
                        // The body is parsed inside this task, on the main thread, and only if the
                        // service still exists.
                        if (auto self = weak.lock()) self->Finish(gen, FromHttp(result, maxBytes));
                      });
                    });
  }

  // Reads the file at once on the calling thread; only the answer is posted. The data folder is
  // tried first, so a file there takes precedence over an asset of the same name.
  Answer ReadFileSource() const {
    const fs::path inData = engine::DataFolder::Path() / fs::path(settings.file).lexically_normal();
    fs::path source;
    std::error_code ec;
    if (fs::exists(inData, ec)) {
      // A link inside the data folder must not lead the read outside it.
      if (!engine::DataFolder::Contains(inData))
        return Failed("'" + settings.file + "' leaves the data folder");
      source = inData;
    } else {
      source = engine::Assets::Path(settings.file);
    }
    if (source.empty()) return Failed("'" + settings.file + "' is in neither the data folder nor the assets");
    const engine::FileReadResult read = engine::ReadWholeFile(source, settings.maxBytes);
    if (read.status == engine::FileReadStatus::Missing)
      return Failed("'" + settings.file + "' is in neither the data folder nor the assets");
    if (read.status == engine::FileReadStatus::TooLarge)
      return Failed("'" + settings.file + "' is larger than " + std::to_string(settings.maxBytes) + " bytes");
    if (!read.ok()) return Failed("'" + settings.file + "' cannot be read: " + read.error);
    return FromBody(read.bytes);
  }

  void Finish(std::uint64_t gen, Answer answer) {
    // Drops late answers. Example: fetch 1 is cancelled, which moves the number to 2, and the next
    // fetch runs as 3; if the answer to 1 arrives now, a fetch is pending but 1 is not 3.
    if (!pending || gen != generation) return;
    pending = false;
    abort = nullptr;
    info.lastFetchStatus = answer.status;
    if (answer.status == FetchStatus::Success) {
      // A cached answer keeps its original time; dating it anew would make the copy look younger
      // each time it was used.
      if (!answer.fromCache) answer.fetchTime = clock();
      info.fetchTime = answer.fetchTime;
      info.fromCache = answer.fromCache;
      info.lastError.clear();
      CachedFetch fetched{settings.SourceName(), answer.fetchTime, std::move(answer.values)};
      // The result is not needed: Save logs a failure itself, and the values still go into memory
      // below, so only the stored copy for later runs is lost.
      if (!answer.fromCache) remote_config_cache::Save(CacheFile(), fetched);
      lastFetched = std::move(fetched);
      // Set for a cached answer too, so Activate returns true after it even if the values are the
      // same as the active ones.
      fetchedActivated = false;
    } else {
      // Only the status and the error change on a failure; the last good values and their fetch
      // time stay.
      info.lastError = std::move(answer.error);
      engine::Log::Warning("remote config: fetch from {} failed: {}", settings.SourceName(), info.lastError);
    }
    RunWaiters(FetchResult{true, info.lastFetchStatus});
  }

  void RunWaiters(const FetchResult& result) {
    std::vector<FetchCallback> callbacks;
    // Emptied before the calls, since a callback may call FetchAsync, which appends to `waiters`;
    // growing the vector being walked would invalidate the loop.
    callbacks.swap(waiters);
    for (auto& cb : callbacks) {
      if (cb) cb(result);
    }
  }
};

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings, HttpFetcher fetcher,
                                         engine::MainThreadQueue::Poster poster, Clock clock)
    : state_(std::make_shared<State>()) {
  state_->settings = std::move(settings);
  state_->fetcher = std::move(fetcher);
  state_->poster = std::move(poster);
  state_->clock = clock ? std::move(clock) : Clock([] { return system_clock::now(); });
  if (!state_->poster) engine::Log::Error("remote config: no main-thread queue; fetches will never complete");
}

RemoteConfigService::~RemoteConfigService() {
  if (state_->abort) state_->abort();
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheAge, FetchCallback done) {
  State& s = *state_;
  // Queued before the pending test, so a joining call is answered by the fetch already under way;
  // its own `cacheAge` is then not looked at.
  s.waiters.push_back(std::move(done));
  if (s.pending) return;
  // Set before Start, because Finish ignores an answer while nothing is pending.
  s.pending = true;
  s.info.lastFetchStatus = FetchStatus::Pending;
  s.Start(++s.generation, cacheAge);
}

void RemoteConfigService::CancelFetch() {
  State& s = *state_;
  if (!s.pending) return;
  s.pending = false;
  ++s.generation;
  // Taken out of the state before it is called, so the abort function cannot be called a second
  // time by the destructor.
  if (auto abort = std::exchange(s.abort, nullptr)) abort();
  s.info.lastFetchStatus = FetchStatus::Failure;
  s.info.lastError = "the fetch was cancelled";
  std::vector<FetchCallback> callbacks;
  callbacks.swap(s.waiters);
  s.poster.Post([callbacks = std::move(callbacks)] {
    // Delivered like any completion, even if the service went meanwhile: the caller is waiting.
    for (const auto& cb : callbacks) {
      if (cb) cb(FetchResult{false, FetchStatus::Failure});
    }
  });
}

bool RemoteConfigService::Activate() {
  State& s = *state_;
  if (s.fetchedActivated || !s.lastFetched) return false;
  // Copied, not moved: `lastFetched` goes on serving as the in-memory copy for later fetches. The
  // whole map is replaced, so a key missing from the new values falls back to its default.
  s.active = s.lastFetched->values;
  s.fetchedActivated = true;
  return true;
}

std::string RemoteConfigService::GetString(std::string_view key) const {
  const State& s = *state_;
  // Presence decides, not content: an active value that is an empty string still hides the
  // default.
  if (auto it = s.active.find(key); it != s.active.end()) return it->second;
  if (auto it = s.settings.defaults.find(key); it != s.settings.defaults.end()) return it->second;
  return {};
}

const RemoteConfigInfo& RemoteConfigService::Info() const { return state_->info; }
bool RemoteConfigService::fetchPending() const { return state_->pending; }
const RemoteConfigSettings& RemoteConfigService::settings() const { return state_->settings; }

}  // namespace kit
