#pragma once
// Components live on game objects. Behaviours add the engine's callbacks; a behaviour takes part
// in a per-frame phase only when its class overrides that phase's hook, so idle props cost nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
template <typename F>
bool CallHook(Behaviour& b, std::string_view hook, F&& f);

class GameObject;
class Transform;
class Collider;    // engine/physics
struct Collision;  // engine/physics

class Component : public Object {
 public:
  ~Component() override;
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <typename T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

enum Phase : uint32_t {
  kPhaseUpdate = 1u << 0,
  kPhaseFixedUpdate = 1u << 1,
  kPhaseLateUpdate = 1u << 2,
  kPhaseOnGUI = 1u << 3,
  kPhaseFocus = 1u << 4,
};

class Behaviour : public Component {
 public:
  // --- Lifecycle. Each hook states what already holds when it runs. ---
  // Object and all its components exist with their builder's fields set; siblings may not be awake.
  virtual void Awake() {}
  // The component just became enabled on an object active in the hierarchy.
  virtual void OnEnable() {}
  // Once, before the first Update; every object of the same build is awake.
  virtual void Start() {}
  virtual void Update() {}
  // Once per fixed step (0.02 s of scaled time) before the physics step.
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  // Just switched off (component disabled, object deactivated, or about to be destroyed).
  virtual void OnDisable() {}
  // About to be freed; OnDisable already ran. Other objects may already be disabled.
  virtual void OnDestroy() {}

  // --- Contacts (sent by the physics system to the collider's object and its body's object). ---
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // --- Other hooks. ---
  // Immediate-mode overlay pass, once per drawn frame.
  virtual void OnGUI() {}
  // The window gained (true) or lost (false) focus.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // The animator of this object is about to apply hand IK for one layer.
  virtual void OnAnimatorIK(int /*layerIndex*/) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // --- Timed sequences: they end when the object is deactivated or destroyed. ---
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // --- Delayed calls by name, in scaled time. Unknown names do nothing. ---
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  uint32_t phaseMask() const { return phaseMask_; }
  int executionOrder() const { return order_; }
  uint64_t creationSeq() const { return seq_; }

 protected:
  // Makes a method callable by Invoke under the given name.
  void RegisterInvokable(std::string name, std::function<void()> method);

 private:
  friend class GameObject;
  friend class Engine;
  friend class CoroutineScheduler;
  template <typename F>
  friend bool CallHook(Behaviour& b, std::string_view hook, F&& f);
  const std::function<void()>* FindInvokable(std::string_view name) const;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool listed_ = false;  // in the phase lists its hooks name
  uint32_t callbackDepth_ = 0;  // hooks of this behaviour now running (they nest)
  uint32_t phaseMask_ = 0;
  int order_ = 0;
  uint64_t seq_ = 0;
  std::vector<uint64_t> coroutines_;
  std::vector<std::pair<std::string, std::function<void()>>> invokables_;
};

namespace detail {
template <typename T>
constexpr uint32_t PhaseMaskOf() {
  uint32_t m = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) m |= kPhaseOnGUI;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Behaviour::*)(bool)>)
      m |= kPhaseFocus;
  }
  return m;
}
}  // namespace detail

}  // namespace engine
