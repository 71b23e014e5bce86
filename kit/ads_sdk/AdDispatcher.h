#pragma once
// The one road by which the simulated networks reach the game: work posted from any thread, and
// work due after some real (unscaled) seconds, both run on the main thread when the ads system
// drains them in the input phase. Work posted while draining runs at the next drain, so no event
// is ever raised inside the call that caused it.

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit::ads {

class AdDispatcher {
 public:
  using Task = std::function<void()>;

  AdDispatcher();

  // Any thread.
  void Post(Task task);
  // Main thread: runs once `seconds` of real time have passed after `now`.
  void After(double now, double seconds, Task task);
  // Main thread. Runs what was posted before the call, then the timers due at `now`, oldest first.
  // A task that throws is logged and the rest still run. Returns how many ran.
  int Drain(double now);
  int pendingCount() const;
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  struct Timer {
    double due;
    uint64_t seq;
    Task task;
  };
  static void RunGuarded(Task& task);

  mutable std::mutex mutex_;
  std::vector<Task> posted_;
  std::vector<Timer> timers_;  // main thread only
  uint64_t nextSeq_ = 0;
  std::thread::id mainThread_;
};

}  // namespace kit::ads
