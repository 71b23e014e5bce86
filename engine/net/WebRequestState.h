#pragma once
// What one request shares between its handles, the web system and the worker. Internal to
// engine/net.

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/WebRequest.h"

namespace engine::detail {

struct WebRequestState {
  // Set before the request is queued; the worker only reads these and the abort flag.
  std::string url;
  WebRequestOptions options;
  std::atomic<bool> abortRequested{false};

  // Main thread only.
  struct Listener {
    WebRequest::Callback done;
    Ref<Object> owner;
    bool hasOwner = false;
  };
  bool done = false;
  WebResult result;
  std::vector<Listener> listeners;
};

}  // namespace engine::detail
