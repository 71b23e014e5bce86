/*
 * Gives callers a handle whose copies share one state object with the web system. Get fills in the
 * address and options before submitting, because the worker reads them from then on. Then, Abort
 * and the accessors use the main-thread fields, so they belong on the main thread.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Object.h"
#include "engine/net/WebRequestState.h"
#include "engine/net/WebRequestSystem.h"

namespace engine {

WebRequest WebRequest::Get(std::string url, WebRequestOptions options) {
  auto state = std::make_shared<detail::WebRequestState>();
  state->url = std::move(url);
  state->options = options;
  WebRequestSystem::Get().Submit(state);
  return WebRequest(std::move(state));
}

WebRequest& WebRequest::Then(Callback done) {
  if (!done) return *this;
  if (state_->done) {
    done(state_->result);
  } else {
    state_->listeners.AddListener(std::move(done));
  }
  return *this;
}

WebRequest& WebRequest::Then(Object* owner, Callback done) {
  // With no owner given there is no lifetime to watch, and the callback runs unconditionally.
  if (!owner) return Then(std::move(done));
  if (!done) return *this;
  if (state_->done) {
    done(state_->result);
  } else {
    // An owner destroyed before the result arrives hears nothing.
    state_->listeners.AddListener([owner = Ref<Object>(owner), done = std::move(done)](const WebResult& r) {
      if (owner) done(r);
    });
  }
  return *this;
}

void WebRequest::Abort() {
  // The exchange lets only the first Abort wake the worker. The request is not done yet; its
  // failure arrives by the usual path.
  if (state_->done || state_->abortRequested.exchange(true)) return;
  if (WebRequestSystem* s = WebRequestSystem::Find()) s->Wake();
}

bool WebRequest::isDone() const { return state_->done; }
const WebResult& WebRequest::result() const { return state_->result; }
const std::string& WebRequest::url() const { return state_->url; }

void WebRequest::await_suspend(Coroutine::Handle h) const {
  WaitRequest wait = detail::MakeWait(WaitKind::Until);
  // Holds its own reference, so the state outlives the handle while the sequence waits.
  wait.predicate = [state = state_] { return state->done; };
  detail::SetWait(h, std::move(wait));
}

}  // namespace engine
