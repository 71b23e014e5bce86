#pragma once
// Hands work to the main thread: tasks posted from any thread, and tasks due after some seconds
// of real (unscaled) time, so they run while the game speed is 0 (ads are shown paused). The
// engine's queue lives in MainThreadQueueSystem, which drains it once per frame; this type is the
// queue itself, usable alone where a test drives the clock.
//
// Delivery order: a drain runs the tasks posted before it, in posting order, then the timers due
// by then, earliest first (equal due times in posting order). Work posted or timed while a drain
// runs waits for the next drain, so nothing ever runs inside the call that asked for it. Each
// task runs inside GuardedCall: one that throws is logged and the rest still run.

#include <functional>
#include <memory>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;
  // Real seconds; read on the main thread only.
  using Clock = std::function<double()>;

  // A cheap, copyable handle for posting. It stays safe after the queue is gone: posts are then
  // dropped (and return false), so a late worker never touches freed memory. `who` (a literal)
  // names the poster in the log line of a task that fails.
  class Poster {
   public:
    Poster() = default;
    // Any thread.
    bool Post(Task task, const char* who = "main thread") const;
    // Main thread (reads the clock). Negative delays count as 0.
    bool PostAfter(double realSeconds, Task task, const char* who = "main thread") const;
    explicit operator bool() const { return inbox_ != nullptr; }

   private:
    friend class MainThreadQueue;
    struct Inbox;
    explicit Poster(std::shared_ptr<Inbox> inbox) : inbox_(std::move(inbox)) {}
    std::shared_ptr<Inbox> inbox_;
  };

  explicit MainThreadQueue(Clock clock);
  // Pending tasks and timers are dropped unrun.
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  Poster poster() const { return Poster(inbox_); }
  bool Post(Task task, const char* who = "main thread") const { return poster().Post(std::move(task), who); }
  bool PostAfter(double realSeconds, Task task, const char* who = "main thread") const {
    return poster().PostAfter(realSeconds, std::move(task), who);
  }

  // Main thread. Drains as of the clock's now; returns how many tasks ran.
  int Drain();
  int Drain(double now);
  // Posted and timed tasks not yet run.
  int pendingCount() const;

 private:
  std::shared_ptr<Poster::Inbox> inbox_;
};

}  // namespace engine
