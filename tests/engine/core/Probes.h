#pragma once
// Behaviours that do one awkward thing in one chosen hook: destroy themselves at once, or throw.
// `when` names the hook ("Awake", "OnDisable", "Update", "sequence", ...).

#include <string>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace testing_support {

class SelfDestroyer : public engine::Behaviour {
 public:
  SelfDestroyer(std::string when, int* after) : when_(std::move(when)), after_(after) {}
  void Awake() override { Maybe("Awake"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void Update() override { Maybe("Update"); }
  engine::Coroutine Sequence() {
    Maybe("sequence");
    co_await engine::NextFrame{};
    *after_ += 100;  // must never run: the sequence ends with its object
  }

 private:
  void Maybe(const char* hook) {
    if (when_ != hook) return;
    engine::DestroyImmediate(&gameObject());
    ++*after_;  // the rest of the hook still runs on a live object (this reads a member)
  }
  std::string when_;
  int* after_;
};

// Throws 42 (not an exception class) once, from the named hook.
class Thrower : public engine::Behaviour {
 public:
  explicit Thrower(std::string when) : when_(std::move(when)) {
    RegisterInvokable("Later", [this] { Maybe("delayed call"); });
  }
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }
  engine::Coroutine Sequence() {
    co_await engine::NextFrame{};
    Maybe("sequence");
  }

 private:
  void Maybe(const char* hook) {
    if (when_ != hook || thrown_) return;
    thrown_ = true;
    throw 42;
  }
  std::string when_;
  bool thrown_ = false;
};

}  // namespace testing_support
