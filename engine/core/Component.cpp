/*
 * Connects components to their game object and behaviours to the engine's scheduler. Sequences and
 * delayed calls are kept by the scheduler; a behaviour holds just the ids of its sequences and the
 * table of methods that can be invoked by name.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

Behaviour::~Behaviour() {
  // Whatever path freed this, no sequence may resume into it.
  if (coroutines_.empty()) return;
  // Orphan clears the owner of each sequence before stopping it, so the scheduler doesn't touch
  // this object afterwards. With no current engine there is no scheduler to tell.
  if (Engine* engine = Engine::Current()) engine->scheduler().Orphan(*this);
}

void Behaviour::SetEnabled(bool on) { Engine::Get().SetBehaviourEnabled(*this, on); }

bool Behaviour::isActiveAndEnabled() const { return live_; }

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  if (!gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", name());
    return {};
  }
  // From OnDisable/OnDestroy of a going object (a scene unload, a Destroy): the sequence would
  // outlive its owner, so it never starts.
  if (destroyed_ || gameObject().isBeingDestroyed()) {
    Log::Error("Coroutine couldn't be started because the game object '{}' is being destroyed", name());
    return {};
  }
  return Engine::Get().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
  if (!handle) return;
  // Searching its own list means a handle from another behaviour, or of a sequence that has ended,
  // does nothing.
  for (uint64_t id : coroutines_) {
    if (id == handle.id) {
      Engine::Get().scheduler().Stop(id);
      return;
    }
  }
}

void Behaviour::StopAllCoroutines() {
  // Stop works on a copy: stopping edits the list.
  const std::vector<uint64_t> ids = coroutines_;
  for (uint64_t id : ids) Engine::Get().scheduler().Stop(id);
}

// The name is looked up when the call falls due, not here. Even a delay of 0 waits for a later
// frame.
void Behaviour::Invoke(std::string_view method, float delay) {
  Engine::Get().scheduler().Invoke(*this, std::string(method), delay, 0, false);
}

// A rate of 0 or less makes the call run once and then drop out.
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  Engine::Get().scheduler().Invoke(*this, std::string(method), delay, rate, true);
}

void Behaviour::CancelInvoke() { Engine::Get().scheduler().CancelInvoke(*this, {}, true); }
void Behaviour::CancelInvoke(std::string_view method) {
  Engine::Get().scheduler().CancelInvoke(*this, method, false);
}
bool Behaviour::IsInvoking() const { return Engine::Get().scheduler().IsInvoking(*this, {}, true); }
bool Behaviour::IsInvoking(std::string_view method) const {
  return Engine::Get().scheduler().IsInvoking(*this, method, false);
}

// Registering a name again replaces its method, so names stay unique.
void Behaviour::RegisterInvokable(std::string name, std::function<void()> method) {
  for (auto& [n, m] : invokables_) {
    if (n == name) {
      m = std::move(method);
      return;
    }
  }
  invokables_.emplace_back(std::move(name), std::move(method));
}

// The pointer leads into invokables_, and a later registration may move or replace its target. The
// scheduler therefore copies the function before calling it.
const std::function<void()>* Behaviour::FindInvokable(std::string_view name) const {
  for (const auto& [n, m] : invokables_) {
    if (n == name) return &m;
  }
  return nullptr;
}

}  // namespace engine
