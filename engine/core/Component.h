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
  ~Behaviour() override;
  // --- Lifecycle. Each hook states what already holds when it runs and what is already gone. ---
  //
  // Every hook may do what ordinary game code does: create, show, hide or destroy objects (its
  // own included), start and stop sequences, request a scene, throw. The engine stays sound:
  // - A throw (a std::exception, an empty handle, `throw 42`) ends only that hook, with one error
  //   line; the frame and every walk in it go on.
  // - Destroy is deferred (after LateUpdate, again after the end-of-frame waits). DestroyImmediate
  //   of an object whose hook is running, or of its parent, waits until that hook returns, so the
  //   rest of the hook runs on a live object; it is gone before the engine calls anything else.
  // - Hiding and re-showing an object from its own OnEnable is fine: it stays listed once.
  // - Switching a component off (SetEnabled(false), also on an object that waits for its destroy)
  //   stops its updates at once, from the next behaviour in the walk on.
  // - A sequence cannot start on an object that is inactive or being destroyed (refused, logged).
  // - An object created under a parent that is being destroyed is destroyed with it.

  // Object and all its components exist with their builder's fields set; siblings may not be
  // awake yet. Nothing of the object has run before.
  virtual void Awake() {}
  // The component just became enabled on an object active in the hierarchy (after Awake the first
  // time). It may run again if the hook itself hides and re-shows the object.
  virtual void OnEnable() {}
  // Once, before the first Update (at the start of the next frame for anything made during one,
  // in the same pass for anything made by another Start); every object of the same build is awake.
  virtual void Start() {}
  // Every Start of this frame ran; fixed steps of this frame ran. Objects destroyed last frame are gone.
  virtual void Update() {}
  // Once per fixed step (0.02 s of scaled time) before the physics step; only after Start.
  virtual void FixedUpdate() {}
  // Update, the sequences waiting on time or frames and the animation pass of this frame ran.
  virtual void LateUpdate() {}
  // Just switched off (component disabled, object deactivated, or about to be destroyed). The
  // object and its children still exist; during a destroy or an unload no OnDestroy has run yet
  // for anything going with it, and sequences can no longer be started on it.
  virtual void OnDisable() {}
  // About to be freed; OnDisable already ran, its sequences are stopped. Everything going with it
  // (its children, the rest of an unloading scene) still exists but is already disabled. A scene
  // requested from here replaces the one about to load.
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
  const std::function<void()>* FindInvokable(std::string_view name) const;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool listed_ = false;  // in the phase lists its hooks name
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
