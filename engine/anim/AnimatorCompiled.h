/*
 * Holds a compiled controller in which conditions point into the parameter list and transitions
 * point into the states of their own layer. Those indices stay right only while both lists keep
 * their order, so nothing may be removed or reordered once Compile has filled them.
 */
#pragma once
// Internal to engine/anim: a controller resolved to indices once, so a frame of the state machine
// compares numbers instead of names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"

namespace engine {

struct Animator::Compiled {
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct Transition {
    int destination = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool fixedDuration = true;
    float offset = 0;
    bool canTransitionToSelf = false;
  };
  struct State {
    std::string name, tag;
    int shortHash = 0, fullHash = 0;
    float length = 1, speed = 1;
    bool loop = true;
    std::vector<Transition> transitions;
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1;
    bool ikPass = false;
    // Stays -1 for a layer without states, so it needs a check before it is used as an index.
    int defaultState = -1;
    std::vector<State> states;
    std::vector<Transition> any;
  };
  std::vector<AnimatorParameter> parameters;
  std::vector<Layer> layers;

  int FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  // The layer index is not checked and must be in range. An unknown name gives -1, and of two
  // states with the same name the first is found.
  int FindState(int layer, std::string_view name) const {
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
};

const char* ParameterTypeName(AnimatorParameterType type);

}  // namespace engine
