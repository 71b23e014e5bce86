#pragma once
// Every call the engine makes into a behaviour (hooks, sequence steps, delayed calls, messages)
// goes through CallHook: it is the callback guard plus a note of whose code runs, so that a DestroyImmediate
// aimed at an object whose code is still running waits until that code has returned.

#include <string_view>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// A run of hooks, one after another (a phase walk, a batch of sequence steps): one frame on the
// chain of running hooks for the whole run, so each call only notes its behaviour. Hooks called
// from inside a hook open their own scope on top.
class HookScope {
 public:
  HookScope() : frame_{nullptr, Engine::runningHooks_} { Engine::runningHooks_ = &frame_; }
  ~HookScope() { Engine::runningHooks_ = frame_.outer; }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

  // Runs f under the callback guard; true when it returned normally.
  template <typename F>
  bool Call(Behaviour& b, std::string_view hook, F&& f) {
    frame_.behaviour = &b;
    const bool ok = GuardedCall(
        hook, [&b]() -> std::string_view { return b.gameObject().name(); }, std::forward<F>(f));
    frame_.behaviour = nullptr;
    if (Engine::deferredPending_) [[unlikely]] {
      if (Engine* engine = Engine::Current()) engine->RunDeferredDestroys();
    }
    return ok;
  }

 private:
  detail::HookFrame frame_;
};

// One hook on its own.
template <typename F>
bool CallHook(Behaviour& b, std::string_view hook, F&& f) {
  HookScope scope;
  return scope.Call(b, hook, std::forward<F>(f));
}

}  // namespace engine
