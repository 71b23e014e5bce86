#include "engine/net/WebRequestSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/CurlWorker.h"
#include "engine/net/WebRequestState.h"

namespace engine {

WebRequestSystem::WebRequestSystem()
    : worker_(
          std::make_unique<CurlWorker>([this](std::shared_ptr<detail::WebRequestState> r, WebResult result) {
            std::lock_guard lock(mutex_);
            finished_.push_back(Completion{std::move(r), std::move(result)});
          })) {}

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
  ++inFlight_;
  worker_->Submit(std::move(request));
}

void WebRequestSystem::Wake() { worker_->Wake(); }

void WebRequestSystem::OnInput() {
  std::vector<Completion> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(finished_);
  }
  for (Completion& c : batch) {
    --inFlight_;
    Complete(c);
  }
}

void WebRequestSystem::Complete(Completion& c) {
  detail::WebRequestState& r = *c.request;
  r.result = std::move(c.result);
  r.done = true;
  // A callback may add listeners or start new requests; take the list first.
  auto listeners = std::move(r.listeners);
  r.listeners.clear();
  for (auto& l : listeners) {
    if (l.hasOwner && !l.owner) continue;
    try {
      l.done(r.result);
    } catch (const EmptyHandleError&) {
      // Reported where the empty handle was used.
    } catch (const std::exception& ex) {
      Log::Error("web request callback for {} failed: {}", r.url, ex.what());
    }
  }
}

}  // namespace engine
