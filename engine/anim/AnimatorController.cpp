/*
 * Fills a controller's vectors from code. Each Add method makes an element with its defaults, sets
 * the given fields, appends it and returns a reference: to the controller for parameters, so those
 * calls chain, or to the new element for layers, states and transitions, so it can be filled in
 * further. Names are not checked here; Animator::Compile resolves them later.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter,
                                             float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  // Returning the transition lets conditions pile up: two calls add two conditions, and both must
  // hold.
  return *this;
}

AnimatorTransition& AnimatorStateDef::AddTransition(std::string destination, float duration) {
  AnimatorTransition t;
  t.destination = std::move(destination);
  t.duration = duration;
  transitions.push_back(std::move(t));
  // This is the stored element, not the moved-from local t, so chained calls such as When edit the
  // transition the state keeps.
  return transitions.back();
}

AnimatorStateDef& AnimatorLayerDef::AddState(std::string stateName, float length, bool loop, float speed) {
  AnimatorStateDef s;
  s.name = std::move(stateName);
  s.length = length;
  s.loop = loop;
  s.speed = speed;
  states.push_back(std::move(s));
  return states.back();
}

AnimatorTransition& AnimatorLayerDef::AddAnyStateTransition(std::string destination, float duration) {
  AnimatorTransition t;
  t.destination = std::move(destination);
  t.duration = duration;
  anyStateTransitions.push_back(std::move(t));
  return anyStateTransitions.back();
}

// The first match wins, null means no match, and the pointer dangles once the states vector
// reallocates.
const AnimatorStateDef* AnimatorLayerDef::FindState(std::string_view stateName) const {
  for (const auto& s : states) {
    if (s.name == stateName) return &s;
  }
  return nullptr;
}

// Only the default that matches the type is set; the other two keep their initial values. A
// repeated name is appended as well, and Compile then keeps the first.
AnimatorController& AnimatorController::AddFloat(std::string parameter, float value) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Float;
  p.defaultFloat = value;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddInt(std::string parameter, int value) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Int;
  p.defaultInt = value;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool value) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Bool;
  p.defaultBool = value;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Trigger;
  parameters.push_back(std::move(p));
  return *this;
}

// The weight is stored as given; Compile clamps it to 0..1, so 1.5 ends up as 1.
AnimatorLayerDef& AnimatorController::AddLayer(std::string layerName, float defaultWeight, bool ikPass) {
  AnimatorLayerDef l;
  l.name = std::move(layerName);
  l.defaultWeight = defaultWeight;
  l.ikPass = ikPass;
  layers.push_back(std::move(l));
  return layers.back();
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const auto& p : parameters) {
    if (p.name == parameter) return &p;
  }
  return nullptr;
}

}  // namespace engine
