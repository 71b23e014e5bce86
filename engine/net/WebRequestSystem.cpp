/*
 * Moves requests to the worker and results back. Submit counts a request and passes it on; the
 * worker's callback posts a closure to the main-thread queue, which lowers the count and calls
 * Complete. The count is thus touched on the main thread only.
 */
#include "engine/net/WebRequestSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueueSystem.h"
#include "engine/net/CurlWorker.h"
#include "engine/net/WebRequestState.h"

namespace engine {

WebRequestSystem::WebRequestSystem() {
  MainThreadQueue::Poster mainThread = MainThreadQueueSystem::Get().poster();
  // The closure holds this weak pointer instead of the system itself, so one that runs after the
  // system is gone finds the lock empty and returns.
  std::weak_ptr<size_t> alive = inFlight_;
  worker_ = std::make_unique<CurlWorker>(
      [mainThread, alive](std::shared_ptr<detail::WebRequestState> r, WebResult result) {
        mainThread.Post(
            [alive, r = std::move(r), result = std::move(result)]() mutable {
              const std::shared_ptr<size_t> inFlight = alive.lock();
              if (!inFlight) return;
              --*inFlight;
              Complete(*r, std::move(result));
            },
            "web requests");
      });
}

WebRequestSystem::~WebRequestSystem() { worker_.reset(); }

WebRequestSystem* WebRequestSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<WebRequestSystem>() : nullptr;
}

WebRequestSystem& WebRequestSystem::Get() {
  if (WebRequestSystem* s = Find()) return *s;
  return *Engine::Get().AddOwnedSystem(std::make_unique<WebRequestSystem>());
}

void WebRequestSystem::Submit(std::shared_ptr<detail::WebRequestState> request) {
  ++*inFlight_;
  worker_->Submit(std::move(request));
}

void WebRequestSystem::Wake() { worker_->Wake(); }

void WebRequestSystem::Complete(detail::WebRequestState& r, WebResult result) {
  // Result first, then done, then the callbacks: a Then called from inside a callback sees a
  // finished request and can read its result.
  r.result = std::move(result);
  r.done = true;
  // A callback may add listeners (they run at once now) or start new requests; take the list first.
  const Signal<const WebResult&> listeners = std::move(r.listeners);
  listeners.InvokeFor(r.url, r.result);
}

}  // namespace engine
