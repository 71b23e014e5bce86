#pragma once
// Runs the web worker and hands finished requests to the main thread through the engine's
// main-thread queue: each frame's drain completes whatever the worker finished since, in the
// order it finished. The first request on an engine installs one; its end stops the worker
// (transfers under way, and results not yet handed over, are dropped and complete nobody).

#include <cstddef>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace detail {
struct WebRequestState;
}
class CurlWorker;

class WebRequestSystem : public EngineSystem {
 public:
  WebRequestSystem();
  ~WebRequestSystem() override;

  static WebRequestSystem* Find();
  static WebRequestSystem& Get();

  void Submit(std::shared_ptr<detail::WebRequestState> request);
  void Wake();
  // Sent and not yet handed over.
  size_t inFlight() const { return *inFlight_; }

 private:
  static void Complete(detail::WebRequestState& r, WebResult result);

  // Shared with the queued hand-overs, which do nothing once the system is gone. Main thread.
  std::shared_ptr<size_t> inFlight_ = std::make_shared<size_t>(0);
  std::unique_ptr<CurlWorker> worker_;  // last: stops first
};

}  // namespace engine
