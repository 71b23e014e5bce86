#pragma once
// Owns every running timed sequence and every delayed call, and resumes them in their phases.
//
// Rules every step of a sequence can rely on:
// - A step runs as a hook of its owner: whatever it throws ends that sequence with one error line.
// - A sequence whose owner has gone (by any path) is ended, never resumed: the owner's destructor
//   hands its sequences back here.
// - A sequence awaiting another resumes in the same phase step in which the other one ended (a
//   stopped one: at the next frame's sequence phase).
// - A sequence may stop itself, hide or destroy its object: its current step finishes, and it
//   ends at its next wait.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class HookScope;

namespace detail {
struct CoEntry {
  enum class State : uint8_t { Running, Waiting, Dead };
  uint64_t id = 0;
  Behaviour* owner = nullptr;  // cleared by the owner's destructor, however it went
  Coroutine::Handle handle;
  WaitRequest wait;
  State state = State::Running;
  bool cancelRequested = false;
};
}  // namespace detail

class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs the body at once up to its first wait.
  CoroutineHandle Start(Behaviour& owner, Coroutine routine);
  // A sequence stopped from inside itself finishes its current step and ends at its next wait.
  void Stop(uint64_t id);
  bool IsRunning(uint64_t id) const;
  // The owner is being freed: its sequences end without ever resuming into it.
  void Orphan(Behaviour& owner);

  void ResumeFrameWaits();  // after Update: scaled and real-time waits, next frame, predicates
  void ResumeFixedWaits();  // after each fixed step
  void ResumeEndOfFrame();  // after drawing

  // --- Delayed calls by name (scaled time). ---
  void Invoke(Behaviour& owner, std::string method, float delay, float rate, bool repeating);
  void CancelInvoke(const Behaviour& owner, std::string_view method, bool all);
  // Only calls of names the behaviour has registered count.
  bool IsInvoking(const Behaviour& owner, std::string_view method, bool all) const;
  void RunDelayedCalls();
  // Frees stopped sequences; called once per frame when nothing is being walked.
  void Collect();

  size_t runningCount() const { return entries_.size(); }
  size_t waitingCount() const { return frameWaits_.size() + fixedWaits_.size() + endWaits_.size(); }

 private:
  void Resume(detail::CoEntry* e, HookScope& hooks);
  void File(detail::CoEntry* e);
  // Ends a sequence and returns the ids of the sequences that awaited it.
  std::vector<uint64_t> Finish(detail::CoEntry* e);
  void Wake(const std::vector<uint64_t>& waiters, uint64_t ended, HookScope* now);
  bool Ready(const detail::CoEntry& e) const;
  void Walk(std::vector<detail::CoEntry*>& list, bool checkReady);

  struct DelayedCall {
    Ref<Behaviour> owner;
    std::string method;
    double start;
    double delay;
    float rate;
    uint64_t frame;
    bool repeating;
    bool dead;
  };

  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<detail::CoEntry>> entries_;
  std::vector<detail::CoEntry*> frameWaits_;
  std::vector<detail::CoEntry*> fixedWaits_;
  std::vector<detail::CoEntry*> endWaits_;
  std::vector<std::unique_ptr<detail::CoEntry>> graveyard_;  // dead, maybe still listed
  std::vector<DelayedCall> calls_;
  // Awaited sequence -> the sequences awaiting its end. Kept apart from the entries so that the
  // per-frame walk over them stays compact.
  std::unordered_map<uint64_t, std::vector<uint64_t>> waiters_;
};

}  // namespace engine
