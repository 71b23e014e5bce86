/*
 * Builds scene nodes, answers whether they are active, searches the loaded scenes and passes
 * engine messages to behaviours. Creation, component attachment and activation change the node's
 * own data first, then hand over to the current Engine, which does the waking and hook work.
 * Searches share one depth-first walk, and messages share one loop that calls each handler through
 * CallHook.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/HookCall.h"
#include "engine/core/Log.h"

namespace engine {

// The transform is put in place directly, not through Attach, so the engine is not told of it. It
// is the first entry of components_, which owns it; transform_ only points to it.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Engine::Get().CreateObject(std::move(name)); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = Engine::Get().CreateObject(std::move(name));
  // The object starts as a scene root and is then moved; a null parent leaves it a root.
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const Transform* p = transform_->parent();
  // Under an inactive parent only the flag changes, since nothing below becomes active or
  // inactive. A root counts as having an active parent.
  const bool parentActive = !p || p->gameObject().activeInHierarchy();
  activeSelf_ = active;
  if (parentActive && Engine::Current()) Engine::Current()->ApplyActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint32_t mask, const std::type_info& type) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Ownership and the back pointer must be set before the engine is told, because Awake and
  // OnEnable may run inside that call.
  components_.push_back(std::move(c));
  Engine::Get().OnComponentAdded(*this, *raw, mask, std::type_index(type));
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  Walk(false, [&](GameObject& go) {
    if (go.name_ == name) found = &go;
    // Returning false ends the walk, so the first match in hierarchy order wins.
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
  GameObject* found = nullptr;
  Walk(true, [&](GameObject& go) {
    if (go.name_ == name) found = &go;
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Walk(false, [&](GameObject& go) {
    if (go.tag_ == tag) found = &go;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Walk(false, [&](GameObject& go) {
    if (go.tag_ == tag) out.push_back(&go);
    return true;
  });
  return out;
}

template <typename F>
void GameObject::ForEachLive(F&& f) {
  // Index walk: a handler may add components to this object, or destroy it at once.
  Ref<GameObject> self(this);
  // Testing self first keeps components_ from being read after a handler's destroy has freed the
  // object.
  for (size_t i = 0; self && i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || !b->live_) continue;
    CallHook(*b, "message handler", [&] { f(*b); });
  }
}

void GameObject::SendTriggerEnter(Collider& other) {
  ForEachLive([&](Behaviour& b) { b.OnTriggerEnter(other); });
}
void GameObject::SendTriggerStay(Collider& other) {
  ForEachLive([&](Behaviour& b) { b.OnTriggerStay(other); });
}
void GameObject::SendTriggerExit(Collider& other) {
  ForEachLive([&](Behaviour& b) { b.OnTriggerExit(other); });
}
void GameObject::SendCollisionEnter(const Collision& c) {
  ForEachLive([&](Behaviour& b) { b.OnCollisionEnter(c); });
}
void GameObject::SendCollisionStay(const Collision& c) {
  ForEachLive([&](Behaviour& b) { b.OnCollisionStay(c); });
}
void GameObject::SendCollisionExit(const Collision& c) {
  ForEachLive([&](Behaviour& b) { b.OnCollisionExit(c); });
}
void GameObject::SendAnimatorIK(int layer) {
  ForEachLive([&](Behaviour& b) { b.OnAnimatorIK(layer); });
}

}  // namespace engine
