/*
 * Collects tasks and timers in an inbox shared by the queue and its posters, and runs them in
 * batches on Drain. Posters share ownership of the inbox, so its mutex and open flag outlive the
 * queue and late posts can still be turned down. The mutex covers only moving items in and out;
 * tasks run with it released, so they can post without deadlock.
 */
#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/CallbackGuard.h"

namespace engine {

namespace {
struct Posted {
  MainThreadQueue::Task task;
  const char* who;
};
struct Timer {
  double due;
  uint64_t seq;
  MainThreadQueue::Task task;
  const char* who;
};
void Run(MainThreadQueue::Task& task, const char* who) { GuardedCall("main-thread task", who, task); }
}  // namespace

struct MainThreadQueue::Poster::Inbox {
  explicit Inbox(Clock c) : clock(std::move(c)) {}
  const Clock clock;
  mutable std::mutex mutex;
  std::vector<Posted> posted;
  std::vector<Timer> timers;
  uint64_t nextSeq = 0;
  bool open = true;
};

bool MainThreadQueue::Poster::Post(Task task, const char* who) const {
  // Empty tasks are turned away here, so a drain has no empty function to call.
  if (!inbox_ || !task) return false;
  std::lock_guard lock(inbox_->mutex);
  if (!inbox_->open) return false;
  inbox_->posted.push_back(Posted{std::move(task), who});
  return true;
}

bool MainThreadQueue::Poster::PostAfter(double realSeconds, Task task, const char* who) const {
  if (!inbox_ || !task) return false;
  // The due time is fixed when posting: at clock 10, a delay of 2.5 is due at 12.5 and a delay of
  // -1 at 10. The clock is read before locking, so its code does not run under the mutex.
  const double due = inbox_->clock() + std::max(0.0, realSeconds);
  std::lock_guard lock(inbox_->mutex);
  if (!inbox_->open) return false;
  inbox_->timers.push_back(Timer{due, inbox_->nextSeq++, std::move(task), who});
  return true;
}

MainThreadQueue::MainThreadQueue(Clock clock) : inbox_(std::make_shared<Poster::Inbox>(std::move(clock))) {}

MainThreadQueue::~MainThreadQueue() {
  std::vector<Posted> posted;
  std::vector<Timer> timers;
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->open = false;
    posted.swap(inbox_->posted);
    timers.swap(inbox_->timers);
  }
  // The tasks die outside the lock: a task's captures may post (and take the lock) as they go.
}

int MainThreadQueue::Drain() { return Drain(inbox_->clock()); }

int MainThreadQueue::Drain(double now) {
  std::vector<Posted> batch;
  std::vector<Timer> due;
  {
    std::lock_guard lock(inbox_->mutex);
    batch.swap(inbox_->posted);
    // Due timers are taken out before any runs: one that times another with no delay waits a drain.
    auto& timers = inbox_->timers;
    // The small tolerance absorbs rounding: a timer due at 0.1 + 0.2, slightly above 0.3, still
    // runs in a drain at 0.3.
    auto firstLater = std::stable_partition(timers.begin(), timers.end(),
                                            [now](const Timer& t) { return t.due <= now + 1e-9; });
    due.assign(std::make_move_iterator(timers.begin()), std::make_move_iterator(firstLater));
    timers.erase(timers.begin(), firstLater);
  }
  // The sequence number settles equal due times, so a plain sort is enough to keep posting order.
  std::sort(due.begin(), due.end(),
            [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  // Both lists are local by now, so a task that posts cannot disturb these loops.
  for (Posted& p : batch) Run(p.task, p.who);
  for (Timer& t : due) Run(t.task, t.who);
  return static_cast<int>(batch.size() + due.size());
}

int MainThreadQueue::pendingCount() const {
  std::lock_guard lock(inbox_->mutex);
  return static_cast<int>(inbox_->posted.size() + inbox_->timers.size());
}

}  // namespace engine
