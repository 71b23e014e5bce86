#pragma once
// The engine's one main-thread queue. It drains in the input phase, right after platform input
// (-1000) and before every package system and the UI (200): web results, service completions and
// SDK events then reach the game before Update, seeing this frame's input like any click. The
// first use on an engine installs it.

#include "engine/core/EngineSystem.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

class MainThreadQueueSystem : public EngineSystem {
 public:
  static constexpr int kPriority = -900;

  MainThreadQueueSystem();

  // The current engine's queue, installed when missing. Main thread.
  static MainThreadQueue& Get();

  int Priority() const override { return kPriority; }
  void OnInput() override { queue_.Drain(); }
  MainThreadQueue& queue() { return queue_; }

 private:
  MainThreadQueue queue_;
};

}  // namespace engine
