#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookCall.h"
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
void ReportRoutineError(const CoEntry& e, const std::exception_ptr& error) {
  const Behaviour* owner = e.owner;
  detail::ReportCallbackFailure("timed sequence",
                                owner ? std::string_view(owner->name()) : "a destroyed object", error);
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
  HookScope hooks;
  Resume(e, hooks);
  return CoroutineHandle{id};
}

void CoroutineScheduler::Resume(CoEntry* e, HookScope& hooks) {
  Behaviour* owner = e->owner;
  if (!owner) {
    // Its owner went without stopping it: the frame may point into the freed owner, so the
    // sequence ends here and is never resumed.
    const uint64_t id = e->id;
    Wake(Finish(e), id, &hooks);
    return;
  }
  e->state = CoEntry::State::Running;
  // The step files its next wait itself; only the kind must read "none" in case it suspends on
  // something foreign, and a finished condition must not keep what it captured alive.
  e->wait.kind = WaitKind::None;
  if (e->wait.predicate) e->wait.predicate = nullptr;
  hooks.Call(*owner, "timed sequence", [e] { e->handle.resume(); });
  // An owner destroyed during the step stopped its sequences, which marks this one cancelled.
  if (e->handle.done() || e->cancelRequested) {
    if (e->handle.done() && e->handle.promise().error) ReportRoutineError(*e, e->handle.promise().error);
    const uint64_t id = e->id;
    Wake(Finish(e), id, &hooks);
    return;
  }
  e->state = CoEntry::State::Waiting;
  File(e);
}

void CoroutineScheduler::File(CoEntry* e) {
  switch (e->wait.kind) {
    case WaitKind::EndOfFrame: endWaits_.push_back(e); break;
    case WaitKind::FixedStep: fixedWaits_.push_back(e); break;
    case WaitKind::Routine: {
      auto it = entries_.find(e->wait.routine);
      if (it != entries_.end() && it->second.get() != e) {
        waiters_[e->wait.routine].push_back(e->id);  // woken by that one's end, not polled
      } else {
        frameWaits_.push_back(e);  // already over: resumes in the next sequence phase
      }
      break;
    }
    case WaitKind::None:
      // Suspended on something that is not ours: treat it as a wait for the next frame.
      e->wait = detail::MakeWait(WaitKind::NextFrame);
      frameWaits_.push_back(e);
      break;
    default: frameWaits_.push_back(e); break;
  }
}

std::vector<uint64_t> CoroutineScheduler::Finish(CoEntry* e) {
  if (e->handle) {
    e->handle.destroy();
    e->handle = nullptr;
  }
  std::vector<uint64_t> waiters;
  if (!waiters_.empty()) {
    if (auto w = waiters_.find(e->id); w != waiters_.end()) {
      waiters = std::move(w->second);
      waiters_.erase(w);
    }
  }
  const bool listed = e->state == CoEntry::State::Waiting;
  e->state = CoEntry::State::Dead;
  if (Behaviour* owner = e->owner) {
    auto& mine = owner->coroutines_;
    mine.erase(std::remove(mine.begin(), mine.end(), e->id), mine.end());
  }
  auto it = entries_.find(e->id);
  if (it == entries_.end()) return waiters;
  if (listed) {
    graveyard_.push_back(std::move(it->second));
    entries_.erase(it);
  } else {
    entries_.erase(it);  // frees e: nobody lists a running sequence
  }
  return waiters;
}

void CoroutineScheduler::Wake(const std::vector<uint64_t>& waiters, uint64_t ended, HookScope* now) {
  for (uint64_t id : waiters) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;  // stopped while it waited
    CoEntry* w = it->second.get();
    if (w->state != CoEntry::State::Waiting || w->wait.kind != WaitKind::Routine || w->wait.routine != ended)
      continue;
    if (now) {
      Resume(w, *now);
    } else {
      frameWaits_.push_back(w);
    }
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
  // Stopped from outside: whoever awaited it goes on in the next sequence phase, not inside
  // the caller that stopped it.
  Wake(Finish(e), id, nullptr);
}

void CoroutineScheduler::Orphan(Behaviour& owner) {
  const std::vector<uint64_t> ids = std::move(owner.coroutines_);
  owner.coroutines_.clear();
  for (uint64_t id : ids) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    it->second->owner = nullptr;
    Stop(id);
  }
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
  HookScope hooks;
  for (CoEntry* e : current) {
    if (e->state == CoEntry::State::Dead) continue;
    bool ready = true;
    if (checkReady && e->wait.kind == WaitKind::Until) {
      // Only a condition runs game code here; the other waits are plain arithmetic.
      const auto who = [e]() -> std::string_view {
        const Behaviour* owner = e->owner;
        return owner ? std::string_view(owner->name()) : "a destroyed object";
      };
      if (!GuardedCall("wait condition", who, [&] { ready = Ready(*e); })) {
        const uint64_t id = e->id;
        Wake(Finish(e), id, &hooks);
        continue;
      }
    } else if (checkReady) {
      ready = Ready(*e);
    }
    if (!ready) {
      keep.push_back(e);
      continue;
    }
    Resume(e, hooks);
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
    return !c.dead && c.owner.get() == &owner && (all || c.method == method) && owner.FindInvokable(c.method);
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
    CallHook(*owner, "delayed call", call);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.dead; }),
               calls_.end());
}

}  // namespace engine
