#pragma once
// Finding the component that handles a pointer event: on the object hit, or on the nearest
// parent that has one. Only enabled components on active objects count.

#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

template <typename H>
H* HandlerOn(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return nullptr;
  for (const auto& c : go->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(b)) return h;
  }
  return nullptr;
}

template <typename H>
std::pair<H*, GameObject*> FindHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    if (H* h = HandlerOn<H>(&t->gameObject())) return {h, &t->gameObject()};
  }
  return {nullptr, nullptr};
}

}  // namespace engine
