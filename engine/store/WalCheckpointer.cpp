#include "engine/store/WalCheckpointer.h"

#include <chrono>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/Sqlite.h"

namespace engine::store_detail {
namespace {
// A checkpoint is never urgent: when the writer holds the lock this long, the next request tries.
constexpr std::chrono::milliseconds kBusyTimeout{50};
}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path database, int thresholdPages)
    : database_(std::move(database)), thresholdPages_(thresholdPages), worker_([this] { Work(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void WalCheckpointer::WalGrew(int pages) {
  // One request at a time: commits made while a checkpoint runs would otherwise queue a second
  // one right behind it, for the few pages they added.
  if (pages < thresholdPages_ || pending_.exchange(true, std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::Work() {
  std::unique_ptr<sql::SqlConnection> db;
  bool failing = false;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return requested_ || stopping_; });
      if (stopping_) return;
      requested_ = false;
    }
    sql::SqlError error;
    // Opened here, not at start, so a store that never fills its WAL never pays for it.
    if (!db) {
      db = sql::SqlConnection::Open(database_, sql::SqlOpen::ReadWrite, kBusyTimeout, error);
      // The writer's sets are durable on their own; this makes the copy into the file as safe.
      if (db) error = db->Exec("PRAGMA synchronous=FULL");
    }
    // The passive pass does the long work (every page the WAL changed, and the file's fsync)
    // while the writer goes on. It can never catch up with a writer that commits without pause,
    // though, and a WAL that is never started over grows without end, each commit's fsync then
    // also writing the file's new size. The second pass holds the writer off only for the few
    // pages committed during the first, and lets the next commit start the WAL over.
    if (db && !error) error = db->CheckpointPassive();
    if (db && !error) {
      const sql::SqlError restart = db->CheckpointRestart();
      // Not getting in between the writer's commits is no fault: the next request tries again.
      if (restart.fault != sql::Fault::Locked) error = restart;
    }
    pending_.store(false, std::memory_order_relaxed);
    if (!error) {
      completed_.fetch_add(1, std::memory_order_relaxed);
      if (failing) Log::Info("prefs: checkpoints of {} work again", database_.string());
      failing = false;
      continue;
    }
    // The WAL then grows until a checkpoint succeeds (or the store closes, which checkpoints);
    // every set stays committed meanwhile, so this is worth one line, not a stop.
    if (!failing) Log::Warning("prefs: checkpoint of {} failed: {}", database_.string(), error.Describe());
    failing = true;
    db.reset();
  }
}

}  // namespace engine::store_detail
