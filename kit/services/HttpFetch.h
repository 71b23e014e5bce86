#pragma once
// The one thing remote configuration needs from a network layer: GET a URL with a time limit and
// a size cap, and say how it went. Kept as a function so the service runs over the engine's web
// requests in the game and over anything a test scripts.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace kit {

struct HttpGet {
  std::string url;
  std::chrono::milliseconds timeout{10000};
  std::size_t maxBytes = std::size_t{256} * 1024;
};

struct HttpResult {
  // False when no HTTP answer came: refused, timed out, too large, bad address.
  bool transportOk = false;
  long status = 0;
  std::string body;
  std::string error;  // what went wrong, for the log; empty on a 2xx answer
};

// Ends a request early; its `done` may then still run (with a failure) or not at all.
using AbortFetch = std::function<void()>;

// Starts the request and returns a way to abort it (may be empty). `done` is called at most once,
// on any thread, and never inside this call.
using HttpFetcher = std::function<AbortFetch(HttpGet request, std::function<void(HttpResult)> done)>;

}  // namespace kit
