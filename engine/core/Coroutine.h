#pragma once
// Timed sequences on C++20 coroutines. A behaviour starts one with StartCoroutine; its body runs at
// once up to its first wait, then resumes from the scheduler in the frame phase its wait names.
//
//   Coroutine Blink() {
//     co_await WaitForSeconds{0.5f};        // scaled time, frozen at time scale 0
//     co_await WaitForSecondsRealtime{1};   // real time
//     co_await NextFrame{};
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct CoEntry;
}

class Coroutine {
 public:
  struct promise_type {
    detail::CoEntry* entry = nullptr;
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  // A sequence that was never started is simply dropped.
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Routine };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double start = 0;
  double duration = 0;
  uint64_t frame = 0;
  uint64_t routine = 0;
  std::function<bool()> predicate;
};

namespace detail {
// Records what the running sequence waits for; the scheduler files it once the body suspends.
void SetWait(Coroutine::Handle h, WaitRequest wait);
WaitRequest MakeWait(WaitKind kind, double duration = 0);
}  // namespace detail

// Base for every awaitable: suspend, tell the scheduler what to wait for, resume with nothing.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, detail::MakeWait(WaitKind::Seconds, seconds));
  }
};

struct WaitForSecondsRealtime : WaitBase {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, detail::MakeWait(WaitKind::Realtime, seconds));
  }
};

struct NextFrame : WaitBase {
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, detail::MakeWait(WaitKind::NextFrame)); }
};

// Resumes after the frame was drawn.
struct EndOfFrame : WaitBase {
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, detail::MakeWait(WaitKind::EndOfFrame));
  }
};

// Resumes after the next fixed step's physics and contact callbacks.
struct FixedStep : WaitBase {
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, detail::MakeWait(WaitKind::FixedStep)); }
};

// Checked once per frame after Update, from the next frame on.
struct WaitUntil : WaitBase {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Coroutine::Handle h) const {
    WaitRequest wait = detail::MakeWait(WaitKind::Until);
    wait.predicate = predicate;
    detail::SetWait(h, std::move(wait));
  }
};

// A running sequence; empty when it could not start. Awaiting it waits until it has ended.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;

  bool await_ready() const noexcept { return id == 0; }
  void await_suspend(Coroutine::Handle h) const {
    WaitRequest wait = detail::MakeWait(WaitKind::Routine);
    wait.routine = id;
    detail::SetWait(h, std::move(wait));
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
