#pragma once
// Hands work from any thread to the main thread. Services post their completions here from
// worker threads; the owner drains the queue once per frame (ServiceHub does it in the input
// phase), so every completion a game sees runs on the main thread, never inside the call that
// started the work.

#include <functional>
#include <memory>

namespace kit {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // A cheap, copyable handle for posting. It stays safe to use after the queue is gone: posts
  // are then dropped (and Post returns false), so a late worker never touches freed memory.
  class Poster {
   public:
    Poster() = default;
    bool Post(Task task) const;
    explicit operator bool() const { return inbox_ != nullptr; }

   private:
    friend class MainThreadQueue;
    struct Inbox;
    explicit Poster(std::shared_ptr<Inbox> inbox) : inbox_(std::move(inbox)) {}
    std::shared_ptr<Inbox> inbox_;
  };

  MainThreadQueue();
  // Pending tasks are dropped unrun.
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  Poster poster() const { return Poster(inbox_); }
  // Runs the tasks posted before this call; those they post run at the next drain. A task that
  // throws is logged and the rest still run. Returns how many ran. Main thread only.
  int Drain();
  int pendingCount() const;

 private:
  std::shared_ptr<Poster::Inbox> inbox_;
};

}  // namespace kit
