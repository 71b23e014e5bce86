/*
 * Builds a character controller with two layers, puts an animator playing a given controller on a
 * new object, and reads the name of the state it is in. Tests spawn the character, set parameters
 * or request states, step the harness and read the state back.
 */
#pragma once
// Controllers and helpers shared by the animation tests.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace anim_test {

// A walking, jumping, driving character: every kind of parameter and transition.
inline std::shared_ptr<engine::AnimatorController> Character() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Character";
  c->AddFloat("Speed").AddBool("Airborne").AddInt("Seat").AddTrigger("Jump").AddTrigger("Wave");
  engine::AnimatorLayerDef& base = c->AddLayer("Base");
  base.AddState("Idle", 2.0f).AddTransition("Run", 0.2f).Greater("Speed", 0.1f);
  // AddTransition returns the transition, for its conditions, so further ones are added through
  // back(), which is the state added last; they must come before the next AddState.
  base.states.back().AddTransition("Jump", 0.0f).If("Jump");
  base.states.back().AddTransition("Drive", 0.1f).Equals("Seat", 1);
  base.AddState("Run", 0.8f).AddTransition("Idle", 0.2f).Less("Speed", 0.1f);
  base.AddState("Jump", 0.5f, /*loop=*/false).AddTransition("Land", 0.1f).ExitTime(0.9f);
  base.AddState("Land", 0.4f, false).AddTransition("Idle", 0.1f).ExitTime(1.0f);
  base.AddState("Drive", 1.0f, true, 0.5f).AddTransition("Idle", 0.1f).NotEqual("Seat", 1);
  base.AddState("Fall", 1.0f).AddTransition("Idle", 0.1f).IfNot("Airborne");
  // Both must hold, the trigger and the point in the loop. No transition leads to Wave, so tests
  // enter it with Play.
  base.AddState("Wave", 1.0f).AddTransition("Idle", 0.0f).ExitTime(0.5f).If("Wave");
  base.AddAnyStateTransition("Fall", 0.1f).If("Airborne");
  engine::AnimatorLayerDef& hands = c->AddLayer("Hands", 0.5f, /*ikPass=*/true);
  hands.AddState("Hold", 1.0f);
  return c;
}

inline engine::Animator* Spawn(std::shared_ptr<const engine::AnimatorController> controller,
                               const char* name = "Hero") {
  engine::GameObject* go = engine::GameObject::Create(name);
  engine::Animator* a = go->AddComponent<engine::Animator>();
  a->SetController(std::move(controller));
  return a;
}

inline std::string Current(const engine::Animator& a, int layer = 0) {
  return a.GetCurrentAnimatorStateInfo(layer).name;
}

}  // namespace anim_test
