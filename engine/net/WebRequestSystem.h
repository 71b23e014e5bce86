#pragma once
// Runs the web worker and hands finished requests to the main thread: each frame's input phase
// completes whatever the worker finished since, in the order it finished. The first request on
// an engine installs one; the engine's end stops the worker (transfers under way are dropped
// and complete nobody).

#include <memory>
#include <mutex>
#include <vector>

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

  // After audio (-500) and before UI (200): callbacks see this frame's input like any click.
  int Priority() const override { return -400; }
  void OnInput() override;

  static WebRequestSystem* Find();
  static WebRequestSystem& Get();

  void Submit(std::shared_ptr<detail::WebRequestState> request);
  void Wake();
  // Sent and not yet handed over.
  size_t inFlight() const { return inFlight_; }

 private:
  struct Completion {
    std::shared_ptr<detail::WebRequestState> request;
    WebResult result;
  };
  void Complete(Completion& c);

  std::mutex mutex_;
  std::vector<Completion> finished_;  // filled by the worker
  size_t inFlight_ = 0;
  std::unique_ptr<CurlWorker> worker_;  // last: stops before the queue goes
};

}  // namespace engine
