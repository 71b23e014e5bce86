#pragma once
// The one listener list of the engine and its packages: button clicks, character events, SDK
// events, quality changes, web request completions. Main thread only.
//
// Invoke walks the listeners present when it began, in the order they were added: one added
// during the call hears the next Invoke, one removed during the call (itself or a later one) is
// skipped. Each listener runs inside GuardedCall, so one that throws is logged and the rest still
// run. A listener may also destroy the object that owns the signal: the walk keeps what it needs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CallbackGuard.h"

namespace engine {

// Names one listener. Ids are never reused in a run, so a stale handle removes nothing else.
struct ListenerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(ListenerHandle, ListenerHandle) = default;
};

namespace detail {
uint64_t NextListenerId();

class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Removes its listener when it goes or on Reset; harmless once the signal itself is gone. Move it
// into whatever lives as long as the listening does.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SignalCore> core, ListenerHandle handle)
      : core_(std::move(core)), handle_(handle) {}
  Subscription(Subscription&& other) noexcept
      : core_(std::move(other.core_)), handle_(std::exchange(other.handle_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset();
  // False once reset or once the signal is gone.
  bool active() const { return handle_ && !core_.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  ListenerHandle handle_;
};

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // `name` (a literal) says whose listeners failed in the log line.
  explicit Signal(const char* name = "signal") : name_(name) {}
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // An empty listener is ignored and gets an empty handle.
  ListenerHandle AddListener(Listener listener) {
    if (!listener) return {};
    if (!core_) core_ = std::make_shared<Core>();
    const ListenerHandle handle{detail::NextListenerId()};
    core_->entries.push_back(std::make_shared<Entry>(Entry{handle.id, std::move(listener), false}));
    return handle;
  }
  [[nodiscard]] Subscription AddScopedListener(Listener listener) {
    const ListenerHandle handle = AddListener(std::move(listener));
    if (!handle) return {};
    return Subscription(core_, handle);
  }
  // An unknown or stale handle changes nothing.
  void RemoveListener(ListenerHandle handle) {
    if (core_ && handle) core_->Remove(handle.id);
  }
  void RemoveAllListeners() {
    if (!core_) return;
    for (auto& e : core_->entries) e->removed = true;
    core_->entries.clear();
  }
  size_t listenerCount() const { return core_ ? core_->entries.size() : 0; }
  bool empty() const { return listenerCount() == 0; }

  void Invoke(Args... args) const { InvokeFor(name_, args...); }
  // As Invoke, naming `who` in the log line of a listener that fails.
  void InvokeFor(std::string_view who, Args... args) const {
    if (!core_ || core_->entries.empty()) return;
    const std::shared_ptr<Core> keep = core_;  // the signal may be destroyed by a listener
    if (keep->entries.size() == 1) {
      const std::shared_ptr<Entry> only = keep->entries.front();
      Run(*only, who, args...);
      return;
    }
    const std::vector<std::shared_ptr<Entry>> snapshot = keep->entries;
    for (const auto& e : snapshot) Run(*e, who, args...);
  }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
    bool removed;
  };
  struct Core final : detail::SignalCore {
    std::vector<std::shared_ptr<Entry>> entries;
    void Remove(uint64_t id) override {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->removed = true;
        entries.erase(it);
        return;
      }
    }
  };

  static void Run(Entry& e, std::string_view who, Args&... args) {
    if (e.removed) return;
    GuardedCall("listener", who, [&] { e.listener(args...); });
  }

  std::shared_ptr<Core> core_;  // made on the first listener: most signals never get one
  const char* name_;
};

}  // namespace engine
