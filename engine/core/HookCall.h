#pragma once
// Every call the engine makes into a behaviour (hooks, sequence steps, delayed calls, messages)
// goes through CallHook: it is the callback guard plus a depth count, so that a DestroyImmediate
// aimed at an object whose code is still running waits until that code has returned.

#include <string_view>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

template <typename F>
bool CallHook(Behaviour& b, std::string_view hook, F&& f) {
  ++b.callbackDepth_;
  const bool ok =
      GuardedCall(hook, [&b]() -> std::string_view { return b.gameObject().name(); }, std::forward<F>(f));
  if (--b.callbackDepth_ == 0) {
    Engine* engine = Engine::Current();
    if (engine && engine->hasDeferredDestroys()) engine->RunDeferredDestroys();
  }
  return ok;
}

}  // namespace engine
