#pragma once
// Web GET requests. The transfer runs on the web worker thread; the result is handed over on the
// main thread, in the input phase of a later frame, through callbacks and to sequences awaiting it.
//
//   Coroutine Download() {
//     WebResult r = co_await WebRequest::Get(url);
//     if (r.success) Parse(r.body); else Log::Error("download failed: {}", r.error);
//   }
//   WebRequest::Get(url).Then(this, [this](const WebResult& r) { ... });
//
// Only http and https are fetched (redirects included); a body larger than maxBytes is a failure,
// whatever the server announced; a status outside 200..299 is a failure with the status in the
// error text.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"

namespace engine {

class Object;

struct WebResult {
  bool success = false;
  long status = 0;    // HTTP status; 0 when no answer came
  std::string body;   // the bytes as received (not necessarily text); empty when over the cap
  std::string error;  // empty on success
};

struct WebRequestOptions {
  double timeoutSeconds = 10;                 // the whole transfer, connecting included
  size_t maxBytes = size_t{8} * 1024 * 1024;  // largest body accepted
};

namespace detail {
struct WebRequestState;
}

class WebRequest {
 public:
  using Callback = std::function<void(const WebResult&)>;

  // Sends at once. Never completes in the same call: at the earliest in the next frame's input.
  static WebRequest Get(std::string url, WebRequestOptions options = {});

  // Runs `done` on the main thread once the request ended (at once when it already has).
  WebRequest& Then(Callback done);
  // The same, skipped when `owner` is destroyed before then.
  WebRequest& Then(Object* owner, Callback done);
  // Ends the transfer; it completes as a failure with the error "Request aborted".
  void Abort();

  bool isDone() const;
  // Meaningful once isDone().
  const WebResult& result() const;
  const std::string& url() const;

  // co_await: resumes in the frame after the result arrived; yields a copy of the result.
  bool await_ready() const noexcept { return isDone(); }
  void await_suspend(Coroutine::Handle h) const;
  WebResult await_resume() const { return result(); }

 private:
  explicit WebRequest(std::shared_ptr<detail::WebRequestState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::WebRequestState> state_;
};

}  // namespace engine
