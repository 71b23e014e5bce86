/*
 * Collects tasks from any thread and timers from the main thread, and runs both inside Drain.
 * Posted tasks are guarded by the mutex. Drain first moves the ready work into local lists and
 * only then runs it, posted tasks before timers.
 */
#include "kit/ads_sdk/AdDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace kit::ads {

AdDispatcher::AdDispatcher() : mainThread_(std::this_thread::get_id()) {}

void AdDispatcher::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(task));
}

void AdDispatcher::After(double now, double seconds, Task task) {
  if (!task) return;
  // A negative delay counts as none. The sequence number records the order of adding, for timers
  // due at the same moment.
  timers_.push_back(Timer{now + std::max(0.0, seconds), nextSeq_++, std::move(task)});
}

void AdDispatcher::RunGuarded(Task& task) {
  try {
    task();
  } catch (const engine::EmptyHandleError&) {
    // Already logged where the empty handle was used.
  } catch (const std::exception& ex) {
    engine::Log::Error("ad network task failed: {}", ex.what());
  }
}

int AdDispatcher::Drain(double now) {
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    // The swap leaves an empty list behind and the lock ends with this block, so a running task
    // can call Post without deadlock.
    batch.swap(posted_);
  }
  // Timers are taken out before any runs: one that schedules another with no delay waits a drain.
  std::vector<Timer> due;
  auto firstLater = std::stable_partition(timers_.begin(), timers_.end(),
                                          [now](const Timer& t) { return t.due <= now + 1e-9; });
  due.assign(std::make_move_iterator(timers_.begin()), std::make_move_iterator(firstLater));
  timers_.erase(timers_.begin(), firstLater);
  std::sort(due.begin(), due.end(),
            [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });

  for (Task& task : batch) RunGuarded(task);
  for (Timer& t : due) RunGuarded(t.task);
  return static_cast<int>(batch.size() + due.size());
}

int AdDispatcher::pendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(posted_.size() + timers_.size());
}

}  // namespace kit::ads
