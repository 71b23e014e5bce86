#pragma once
// A list of listeners (button clicks, value changes). Each listener runs guarded: one that fails
// logs and the others still run, so a broken handler never leaves the UI half-updated.

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    // Listeners may add or remove listeners (a debouncer adds itself on its first frame).
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
      try {
        l(args...);
      } catch (const EmptyHandleError&) {
        // Reported where the empty handle was used.
      } catch (const std::exception& ex) {
        Log::Error("UI listener failed: {}", ex.what());
      }
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
