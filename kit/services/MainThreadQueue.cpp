#include "kit/services/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace kit {

struct MainThreadQueue::Poster::Inbox {
  mutable std::mutex mutex;
  std::vector<Task> tasks;
  bool open = true;
};

bool MainThreadQueue::Poster::Post(Task task) const {
  if (!inbox_ || !task) return false;
  std::lock_guard lock(inbox_->mutex);
  if (!inbox_->open) return false;
  inbox_->tasks.push_back(std::move(task));
  return true;
}

MainThreadQueue::MainThreadQueue() : inbox_(std::make_shared<Poster::Inbox>()) {}

MainThreadQueue::~MainThreadQueue() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->open = false;
    dropped.swap(inbox_->tasks);
  }
  // `dropped` dies outside the lock: a task's captures may post (and take the lock) as they go.
}

int MainThreadQueue::Drain() {
  std::vector<Task> batch;
  {
    std::lock_guard lock(inbox_->mutex);
    batch.swap(inbox_->tasks);
  }
  for (Task& task : batch) {
    try {
      task();
    } catch (const engine::EmptyHandleError&) {
      // Already logged where the empty handle was used.
    } catch (const std::exception& ex) {
      engine::Log::Error("main-thread task failed: {}", ex.what());
    }
  }
  return static_cast<int>(batch.size());
}

int MainThreadQueue::pendingCount() const {
  std::lock_guard lock(inbox_->mutex);
  return static_cast<int>(inbox_->tasks.size());
}

}  // namespace kit
