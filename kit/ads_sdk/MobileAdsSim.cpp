/*
 * Runs network A's initialisation: the first call starts one timer, calls made meanwhile queue
 * behind it, and later calls are answered by a post. It also stores the request configuration.
 */
#include "kit/ads_sdk/MobileAdsSim.h"

#include "engine/core/Log.h"

namespace kit::ads {
namespace {

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "none" : out;
}

}  // namespace

// The poster is copied, not moved, because both the base class and appState_ need it.
MobileAdsSim::MobileAdsSim(NetworkSettings settings, engine::MainThreadQueue::Poster mainThread)
    : SimulatedNetwork(std::move(settings), mainThread), appState_(mainThread) {}

void MobileAdsSim::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  const InitializationStatus status{{AdapterStatus{settings().name, true, "Ready"}}};
  if (initialized_) {
    Post([onComplete = std::move(onComplete), status] {
      if (onComplete) onComplete(status);
    });
    return;
  }
  waiting_.push_back(std::move(onComplete));
  if (initializing_) return;
  initializing_ = true;
  std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
  After(settings().initLatencySeconds, [weak, status] {
    auto self = std::static_pointer_cast<MobileAdsSim>(weak.lock());
    if (!self) return;
    self->initialized_ = true;
    self->initializing_ = false;
    engine::Log::Info("{}: initialised (test devices: {})", self->settings().name,
                      Join(self->requestConfig_.testDeviceIds));
    // The flags are set and the queue is moved out before any callback runs, so a callback that
    // calls Initialize again takes the posted path and cannot disturb this loop.
    auto waiting = std::move(self->waiting_);
    self->waiting_.clear();
    for (auto& cb : waiting) {
      if (cb) cb(status);
    }
  });
}

void MobileAdsSim::SetRequestConfiguration(RequestConfiguration config) {
  requestConfig_ = std::move(config);
}

}  // namespace kit::ads
