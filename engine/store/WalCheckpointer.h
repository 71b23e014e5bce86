#pragma once
// Copies a database's WAL back into the file on a worker thread of its own, with a connection of
// its own, so the fsyncs of a checkpoint (about 11 ms every thousand pages) never land inside a
// set on the game's thread. Internal to engine/store.
//
// The writer's connection reports each commit's WAL size through WalGrew(); once it passes the
// threshold, the worker runs a passive checkpoint, which neither waits for nor blocks the writer.
// The writer's next commit after a complete checkpoint starts the WAL over from its beginning, so
// the file stops growing.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine::store_detail {

class WalCheckpointer {
 public:
  WalCheckpointer(std::filesystem::path database, int thresholdPages);
  // Stops the worker; a checkpoint under way is finished first.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Called on the writer's thread after each commit; cheap unless the WAL passed the threshold.
  void WalGrew(int pages);
  // Checkpoints that ran to their end (for tests and benchmarks).
  int Completed() const { return completed_.load(std::memory_order_relaxed); }

 private:
  void Work();

  const std::filesystem::path database_;
  const int thresholdPages_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::atomic<bool> pending_{false};  // a checkpoint is requested or running
  std::atomic<int> completed_{0};
  std::thread worker_;
};

}  // namespace engine::store_detail
