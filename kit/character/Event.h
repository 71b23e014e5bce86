#pragma once
// A list of listeners that scene data and game code bind to a component's event. Listeners run in
// the order they were added; one added while the event runs hears the next raise, not this one.

#include <functional>
#include <utility>
#include <vector>

namespace kit {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  size_t size() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    // A copy, so a listener may add or clear listeners (or destroy the owner's object: the
    // engine frees objects at the frame's end, not inside the callback).
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace kit
