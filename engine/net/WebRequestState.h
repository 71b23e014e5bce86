#pragma once
// What one request shares between its handles, the web system and the worker. Internal to
// engine/net.

#include <atomic>
#include <string>

#include "engine/core/Signal.h"
#include "engine/net/WebRequest.h"

namespace engine::detail {

struct WebRequestState {
  // Set before the request is queued; the worker only reads these and the abort flag.
  std::string url;
  WebRequestOptions options;
  std::atomic<bool> abortRequested{false};

  // Main thread only.
  bool done = false;
  WebResult result;
  Signal<const WebResult&> listeners{"web request"};
};

}  // namespace engine::detail
