#pragma once
// The description of an animation state machine, as content authors it: parameters, layers of
// named states (each standing for a clip of a given length), and transitions between them that
// fire on parameter conditions and/or when a state's normalized time passes an exit time.
//
// Content builds one in code (the Add... helpers chain) or loads it from JSON, and registers it as
// a data asset (Resources::RegisterAsset<AnimatorController>) for Animators to share.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode {
  If,        // bool true, or trigger set
  IfNot,     // bool false
  Greater,   // float or int above the threshold
  Less,      // float or int below the threshold
  Equals,    // float or int equal to the threshold
  NotEqual,  // float or int different from it
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string destination;
  // All must hold. Triggers among them are consumed when the transition fires.
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the source's normalized time reaches it (for a
  // looping source and an exit time below 1: that point of any loop). A transition needs an exit
  // time, conditions, or both.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Blend length: seconds, or a fraction of the source state's length when not fixed.
  float duration = 0.25f;
  bool fixedDuration = true;
  // Normalized time the destination starts at.
  float offset = 0.0f;
  // Any-state transitions only: may fire while the destination is already playing.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
  AnimatorTransition& If(std::string parameter) {
    return When(AnimatorConditionMode::If, std::move(parameter));
  }
  AnimatorTransition& IfNot(std::string parameter) {
    return When(AnimatorConditionMode::IfNot, std::move(parameter));
  }
  AnimatorTransition& Greater(std::string parameter, float v) {
    return When(AnimatorConditionMode::Greater, std::move(parameter), v);
  }
  AnimatorTransition& Less(std::string parameter, float v) {
    return When(AnimatorConditionMode::Less, std::move(parameter), v);
  }
  AnimatorTransition& Equals(std::string parameter, float v) {
    return When(AnimatorConditionMode::Equals, std::move(parameter), v);
  }
  AnimatorTransition& NotEqual(std::string parameter, float v) {
    return When(AnimatorConditionMode::NotEqual, std::move(parameter), v);
  }
  AnimatorTransition& ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
  }
};

struct AnimatorStateDef {
  std::string name;
  float length = 1.0f;  // clip length in seconds at speed 1
  float speed = 1.0f;
  bool loop = true;
  std::string tag;
  std::vector<AnimatorTransition> transitions;

  // The returned reference is valid until the next transition is added to this state.
  AnimatorTransition& AddTransition(std::string destination, float duration = 0.25f);
};

struct AnimatorLayerDef {
  std::string name;
  float defaultWeight = 1.0f;
  // Animators call OnAnimatorIK(layer) on their object for layers with this set.
  bool ikPass = false;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  // References stay valid until the next state (or any-state transition) is added.
  AnimatorStateDef& AddState(std::string name, float length, bool loop = true, float speed = 1.0f);
  AnimatorTransition& AddAnyStateTransition(std::string destination, float duration = 0.25f);
  const AnimatorStateDef* FindState(std::string_view stateName) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerDef> layers;

  AnimatorController& AddFloat(std::string parameter, float value = 0.0f);
  AnimatorController& AddInt(std::string parameter, int value = 0);
  AnimatorController& AddBool(std::string parameter, bool value = false);
  AnimatorController& AddTrigger(std::string parameter);
  // The returned reference is valid until the next layer is added.
  AnimatorLayerDef& AddLayer(std::string name, float defaultWeight = 1.0f, bool ikPass = false);
  const AnimatorParameter* FindParameter(std::string_view parameter) const;
};

}  // namespace engine
