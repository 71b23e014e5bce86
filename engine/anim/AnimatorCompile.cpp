/*
 * Turns an authored controller into the index-based form the state machine runs on, dropping or
 * repairing what cannot work and warning about broken names, conditions and lengths. Parameters
 * are copied first and the states of all layers second; only then are transitions resolved,
 * because they look up both. Bad data does not stop the build: Compile returns an object even for
 * a controller with no layers.
 */
#include "engine/anim/AnimatorCompiled.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const char* ParameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

namespace {

// Numbers take the four comparisons, bools take If and IfNot, and a trigger takes only If. The
// default branch covers Greater, Less, Equals and NotEqual, so a mode added to the enum counts as
// numeric until it gets a case here.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot: return type == AnimatorParameterType::Bool;
    default: return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
  }
}

}  // namespace

std::unique_ptr<Animator::Compiled> Animator::Compile(const AnimatorController& c, std::string_view owner) {
  auto out = std::make_unique<Animator::Compiled>();
  auto warn = [&](std::string_view what) {
    Log::Warning("Animator on '{}': controller '{}': {}", owner, c.name, what);
  };
  for (const AnimatorParameter& p : c.parameters) {
    // Skipped duplicates shift the later indices: A, A, B compiles to A = 0 and B = 1, so indices
    // refer to out->parameters, not to c.parameters.
    if (out->FindParameter(p.name) >= 0) {
      warn(fmt::format("parameter '{}' is declared twice; the first one counts", p.name));
      continue;
    }
    out->parameters.push_back(p);
  }
  // States first, so transitions can point forwards.
  for (const AnimatorLayerDef& l : c.layers) {
    Animator::Compiled::Layer layer;
    layer.name = l.name;
    layer.defaultWeight = std::clamp(l.defaultWeight, 0.0f, 1.0f);
    layer.ikPass = l.ikPass;
    for (const AnimatorStateDef& s : l.states) {
      Animator::Compiled::State st;
      st.name = s.name;
      st.tag = s.tag;
      st.shortHash = Animator::StringToHash(s.name);
      st.fullHash = Animator::StringToHash(l.name + "." + s.name);
      st.length = s.length;
      // Written as a negated test so that NaN is caught along with zero and negative lengths.
      if (!(s.length > 0)) {
        warn(fmt::format("state '{}' has no length; it plays for 1 s", s.name));
        st.length = 1.0f;
      }
      st.speed = s.speed;
      st.loop = s.loop;
      layer.states.push_back(std::move(st));
    }
    out->layers.push_back(std::move(layer));
  }
  // Returns true with ct filled, or false with ct possibly half filled, which the callers throw
  // away. The destination is searched in layer li alone, so a transition cannot cross layers.
  auto compileTransition = [&](size_t li, const AnimatorTransition& t, std::string_view from,
                               Animator::Compiled::Transition& ct) {
    ct.destination = out->FindState(static_cast<int>(li), t.destination);
    if (ct.destination < 0) {
      warn(fmt::format("transition from '{}' leads to unknown state '{}'", from, t.destination));
      return false;
    }
    for (const AnimatorCondition& cond : t.conditions) {
      const int p = out->FindParameter(cond.parameter);
      if (p < 0) {
        warn(fmt::format("transition from '{}' to '{}' tests unknown parameter '{}'", from, t.destination,
                         cond.parameter));
        // One bad condition drops the whole transition; leaving out just the condition would let
        // it fire more readily than the content asks.
        return false;
      }
      if (!ModeFits(cond.mode, out->parameters[static_cast<size_t>(p)].type)) {
        warn(fmt::format("transition from '{}' to '{}' tests {} parameter '{}' in a way it cannot be", from,
                         t.destination, ParameterTypeName(out->parameters[static_cast<size_t>(p)].type),
                         cond.parameter));
        return false;
      }
      ct.conditions.push_back({cond.mode, p, cond.threshold});
    }
    // With no condition to wait for and no exit time, nothing would hold the transition back.
    if (ct.conditions.empty() && !t.hasExitTime) {
      warn(fmt::format("transition from '{}' to '{}' has neither conditions nor an exit time", from,
                       t.destination));
      return false;
    }
    ct.hasExitTime = t.hasExitTime;
    ct.exitTime = t.exitTime;
    ct.duration = std::max(0.0f, t.duration);
    ct.fixedDuration = t.fixedDuration;
    ct.offset = t.offset;
    ct.canTransitionToSelf = t.canTransitionToSelf;
    return true;
  };
  for (size_t li = 0; li < c.layers.size(); ++li) {
    const AnimatorLayerDef& l = c.layers[li];
    // The same index fits both lists because the first loop adds one compiled layer per
    // definition, even for one without states.
    Animator::Compiled::Layer& layer = out->layers[li];
    // Such a layer keeps defaultState at -1, and its any-state transitions are not compiled.
    if (layer.states.empty()) {
      warn(fmt::format("layer '{}' has no states", l.name));
      continue;
    }
    layer.defaultState = l.defaultState.empty() ? 0 : out->FindState(static_cast<int>(li), l.defaultState);
    if (layer.defaultState < 0) {
      warn(fmt::format("layer '{}' starts in unknown state '{}'; it starts in '{}'", l.name, l.defaultState,
                       layer.states.front().name));
      layer.defaultState = 0;
    }
    for (size_t si = 0; si < l.states.size(); ++si) {
      for (const AnimatorTransition& t : l.states[si].transitions) {
        Animator::Compiled::Transition ct;
        if (compileTransition(li, t, l.states[si].name, ct))
          layer.states[si].transitions.push_back(std::move(ct));
      }
    }
    for (const AnimatorTransition& t : l.anyStateTransitions) {
      Animator::Compiled::Transition ct;
      if (compileTransition(li, t, "Any State", ct)) layer.any.push_back(std::move(ct));
    }
  }
  return out;
}

}  // namespace engine
