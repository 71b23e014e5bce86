#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using detail::CoEntry;

namespace detail {
void SetWait(Coroutine::Handle h, WaitRequest wait) {
  if (CoEntry* e = h.promise().entry) e->wait = std::move(wait);
}

WaitRequest MakeWait(WaitKind kind, double duration) {
  WaitRequest wait;
  wait.kind = kind;
  wait.duration = duration;
  wait.frame = Time::frameCount();
  wait.start = kind == WaitKind::Realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  return wait;
}
}  // namespace detail

namespace {
void LogRoutineError(const Behaviour* owner, const std::exception_ptr& error) {
  const std::string where = owner ? owner->name() : std::string("?");
  try {
    std::rethrow_exception(error);
  } catch (const EmptyHandleError&) {
    // Already reported where it happened.
  } catch (const std::exception& ex) {
    Log::Error("timed sequence on {} stopped by an error: {}", where, ex.what());
  } catch (...) {
    Log::Error("timed sequence on {} stopped by an unknown error", where);
  }
}
}  // namespace

CoroutineScheduler::~CoroutineScheduler() {
  for (auto& [id, e] : entries_) {
    if (e->handle) e->handle.destroy();
  }
}

CoroutineHandle CoroutineScheduler::Start(Behaviour& owner, Coroutine routine) {
  Coroutine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<CoEntry>();
  CoEntry* e = entry.get();
  e->id = nextId_++;
  e->owner = &owner;
  e->handle = h;
  h.promise().entry = e;
  entries_.emplace(e->id, std::move(entry));
  owner.coroutines_.push_back(e->id);
  const uint64_t id = e->id;
  Resume(e);
  return CoroutineHandle{id};
}

void CoroutineScheduler::Resume(CoEntry* e) {
  e->state = CoEntry::State::Running;
  e->wait = WaitRequest{};
  e->handle.resume();
  if (e->handle.done() || e->cancelRequested) {
    if (e->handle.done() && e->handle.promise().error) LogRoutineError(e->owner, e->handle.promise().error);
    Finish(e);
    return;
  }
  e->state = CoEntry::State::Waiting;
  File(e);
}

void CoroutineScheduler::File(CoEntry* e) {
  switch (e->wait.kind) {
    case WaitKind::EndOfFrame: endWaits_.push_back(e); break;
    case WaitKind::FixedStep: fixedWaits_.push_back(e); break;
    case WaitKind::None:
      // Suspended on something that is not ours: treat it as a wait for the next frame.
      e->wait = detail::MakeWait(WaitKind::NextFrame);
      frameWaits_.push_back(e);
      break;
    default: frameWaits_.push_back(e); break;
  }
}

void CoroutineScheduler::Finish(CoEntry* e) {
  if (e->handle) {
    e->handle.destroy();
    e->handle = nullptr;
  }
  const bool listed = e->state == CoEntry::State::Waiting;
  e->state = CoEntry::State::Dead;
  if (e->owner) {
    auto& mine = e->owner->coroutines_;
    mine.erase(std::remove(mine.begin(), mine.end(), e->id), mine.end());
  }
  auto it = entries_.find(e->id);
  if (it == entries_.end()) return;
  if (listed) {
    graveyard_.push_back(std::move(it->second));
    entries_.erase(it);
  } else {
    entries_.erase(it);  // frees e: nobody lists a running sequence
  }
}

void CoroutineScheduler::Stop(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  CoEntry* e = it->second.get();
  if (e->state == CoEntry::State::Running) {
    e->cancelRequested = true;
    return;
  }
  Finish(e);
}

bool CoroutineScheduler::IsRunning(uint64_t id) const { return entries_.count(id) != 0; }

bool CoroutineScheduler::Ready(const CoEntry& e) const {
  const WaitRequest& w = e.wait;
  const bool later = Time::frameCount() > w.frame;
  switch (w.kind) {
    case WaitKind::Seconds: return later && Time::timeAsDouble() - w.start + kTimeEpsilon >= w.duration;
    case WaitKind::Realtime:
      return later && Time::unscaledTimeAsDouble() - w.start + kTimeEpsilon >= w.duration;
    case WaitKind::NextFrame: return later;
    case WaitKind::Until: return later && (!w.predicate || w.predicate());
    case WaitKind::Routine: return entries_.count(w.routine) == 0;
    default: return true;
  }
}

void CoroutineScheduler::Walk(std::vector<CoEntry*>& list, bool checkReady) {
  std::vector<CoEntry*> current;
  current.swap(list);
  std::vector<CoEntry*> keep;
  keep.reserve(current.size());
  for (CoEntry* e : current) {
    if (e->state == CoEntry::State::Dead) continue;
    bool ready = true;
    if (checkReady) {
      try {
        ready = Ready(*e);
      } catch (...) {
        LogRoutineError(e->owner, std::current_exception());
        Finish(e);
        continue;
      }
    }
    if (!ready) {
      keep.push_back(e);
      continue;
    }
    Resume(e);
  }
  // Waits filed while walking go after the ones that kept waiting.
  keep.insert(keep.end(), list.begin(), list.end());
  list.swap(keep);
}

void CoroutineScheduler::ResumeFrameWaits() { Walk(frameWaits_, true); }
void CoroutineScheduler::ResumeFixedWaits() { Walk(fixedWaits_, false); }
void CoroutineScheduler::ResumeEndOfFrame() { Walk(endWaits_, false); }

void CoroutineScheduler::Collect() {
  if (graveyard_.empty()) return;
  auto dead = [](const CoEntry* e) { return e->state == CoEntry::State::Dead; };
  for (auto* list : {&frameWaits_, &fixedWaits_, &endWaits_}) {
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  }
  graveyard_.clear();
}

void CoroutineScheduler::Invoke(Behaviour& owner, std::string method, float delay, float rate,
                                bool repeating) {
  calls_.push_back(DelayedCall{Ref<Behaviour>(&owner), std::move(method), Time::timeAsDouble(),
                               std::max(0.0, static_cast<double>(delay)), rate, Time::frameCount(), repeating,
                               false});
}

void CoroutineScheduler::CancelInvoke(const Behaviour& owner, std::string_view method, bool all) {
  for (auto& c : calls_) {
    if (c.owner.get() == &owner && (all || c.method == method)) c.dead = true;
  }
}

bool CoroutineScheduler::IsInvoking(const Behaviour& owner, std::string_view method, bool all) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.dead && c.owner.get() == &owner && (all || c.method == method);
  });
}

void CoroutineScheduler::RunDelayedCalls() {
  const double now = Time::timeAsDouble();
  const uint64_t frame = Time::frameCount();
  const size_t n = calls_.size();  // calls made by these calls wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    DelayedCall& c = calls_[i];
    if (c.dead) continue;
    Behaviour* owner = c.owner.get();
    if (!owner) {
      c.dead = true;
      continue;
    }
    if (frame <= c.frame || now - c.start + kTimeEpsilon < c.delay) continue;
    const std::function<void()>* method = owner->FindInvokable(c.method);
    if (c.repeating && c.rate > 0) {
      c.start = now;
      c.delay = c.rate;
      c.frame = frame;
    } else {
      c.dead = true;
    }
    if (!method) continue;
    std::function<void()> call = *method;  // the call may register or cancel others
    try {
      call();
    } catch (const EmptyHandleError&) {
    } catch (const std::exception& ex) {
      Log::Error("delayed call {} on {} failed: {}", calls_[i].method, owner->name(), ex.what());
    }
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.dead; }),
               calls_.end());
}

}  // namespace engine
