/*
 * Hands out listener ids and lets a Subscription detach its listener.
 */
#include "engine/core/Signal.h"

#include <atomic>

namespace engine {

uint64_t detail::NextListenerId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Detaches the listener held so far; overwriting the handle first would leave it attached with
    // nothing to remove it.
    Reset();
    core_ = std::move(other.core_);
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

void Subscription::Reset() {
  if (!handle_) return;
  if (auto core = core_.lock()) core->Remove(handle_.id);
  core_.reset();
  handle_ = {};
}

}  // namespace engine
