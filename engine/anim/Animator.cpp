/*
 * Runs one state machine per layer over a compiled controller and holds the parameters, fades and
 * IK goals. Play and CrossFade store one request per layer; a later Advance applies it, or else
 * moves time on, finishes a fade that is due and tests transitions when no fade is running.
 * SetController must compile before Rebind, which sizes values_ and layers_ to match compiled_, so
 * one index works in both. Layers share the parameter values, so a trigger consumed in one layer
 * is gone for the layers after it. Without a controller there are no layers, and layer queries
 * return default results.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorCompiled.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Fades are sums of float frame times; this keeps a 0.3 s fade from slipping a frame.
constexpr float kFadeEpsilon = 1e-5f;

// The sign matters: only negative infinity, the value of kKeepTime, means keep. Finite negative
// times are real start times.
bool IsKeep(float normalizedTime) { return std::isinf(normalizedTime) && normalizedTime < 0; }
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (name.empty()) return false;
  if (stateName == name) return true;
  // The length test comes first so that the index of the dot below is inside the string. For layer
  // "Base" and state "Run" the text must be 4 + 1 + 3 = 8 characters long.
  return stateName.size() == layerName.size() + 1 + name.size() &&
         stateName.substr(0, layerName.size()) == layerName && stateName[layerName.size()] == '.' &&
         stateName.substr(layerName.size() + 1) == name;
}

int Animator::StringToHash(std::string_view text) {
  // FNV-1a: stable across runs and platforms, so hashes may be stored in content.
  uint32_t h = 2166136261u;
  for (char ch : text) {
    // Going through unsigned char gives bytes above 127 the same value whether char is signed or
    // not, which keeps the hash equal across platforms.
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Both are defined here, where AnimatorCompiled.h is included, because the header only
// forward-declares Compiled and the unique_ptr needs the full type to delete it.
Animator::Animator() = default;
Animator::~Animator() = default;

// ---------------------------------------------------------------------------------------------
// Controller
// ---------------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // A null controller clears compiled_, and the Rebind that follows then leaves the animator with
  // no parameters and no layers.
  compiled_ = controller_ ? Compile(*controller_, name()) : nullptr;
  Rebind();
}

void Animator::Rebind() {
  // Rebuilding the layers also drops running fades and any Play or CrossFade not yet applied.
  values_.clear();
  layers_.clear();
  ResetIKGoals();
  if (!compiled_) return;
  // Values are pushed in the compiled order because FindParameter results and condition parameters
  // index straight into values_.
  for (const AnimatorParameter& p : compiled_->parameters) {
    ParameterValue v;
    v.type = p.type;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset even if its default says true; otherwise a reset could fire a
    // transition at once.
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    values_.push_back(v);
  }
  for (const Compiled::Layer& l : compiled_->layers) {
    LayerRuntime r;
    r.current = l.defaultState;
    r.weight = l.defaultWeight;
    layers_.push_back(r);
  }
  // The base layer always plays in full.
  if (!layers_.empty()) layers_.front().weight = 1.0f;
}

void Animator::OnEnable() {
  // Kept state needs layers to exist; with none built yet, Rebind runs whatever the flag says.
  if (!keepStateOnDisable_ || layers_.empty()) Rebind();
  AnimatorSystem* system = AnimatorSystem::Current();
  if (!system) {
    Log::Error("Animator on '{}': no animation system is installed", name());
    return;
  }
  system->Register(this);
  registered_ = true;
}

void Animator::OnDisable() {
  // OnEnable may have found no system and left the animator unregistered, so there may be nothing
  // to undo.
  if (!registered_) return;
  registered_ = false;
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Unregister(this);
}

// ---------------------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------------------

const Animator::ParameterValue* Animator::FindValue(std::string_view n, AnimatorParameterType type,
                                                    const char* op) const {
  const int i = compiled_ ? compiled_->FindParameter(n) : -1;
  if (i < 0) {
    Log::Warning("Animator on '{}': {}: parameter '{}' does not exist", name(), op, n);
    return nullptr;
  }
  const ParameterValue& v = values_[static_cast<size_t>(i)];
  // A request for a Bool also accepts a Trigger, which is how GetBool reads triggers. The reverse
  // is refused: SetTrigger on a Bool logs a warning.
  const bool boolish = type == AnimatorParameterType::Bool && v.type == AnimatorParameterType::Trigger;
  if (v.type != type && !boolish) {
    Log::Warning("Animator on '{}': {}: parameter '{}' is of type {}", name(), op, n,
                 ParameterTypeName(v.type));
    return nullptr;
  }
  return &v;
}

Animator::ParameterValue* Animator::FindValue(std::string_view n, AnimatorParameterType type,
                                              const char* op) {
  // Shares the const lookup and its warnings; casting const away is allowed because the value
  // belongs to this non-const animator.
  return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->FindValue(n, type, op));
}

void Animator::SetFloat(std::string_view n, float value) {
  if (ParameterValue* v = FindValue(n, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(std::string_view n) const {
  const ParameterValue* v = FindValue(n, AnimatorParameterType::Float, "GetFloat");
  return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int value) {
  if (ParameterValue* v = FindValue(n, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(std::string_view n) const {
  const ParameterValue* v = FindValue(n, AnimatorParameterType::Int, "GetInteger");
  return v ? v->i : 0;
}
void Animator::SetBool(std::string_view n, bool value) {
  ParameterValue* v = FindValue(n, AnimatorParameterType::Bool, "SetBool");
  // FindValue lets triggers through for a Bool request, so the type is checked again here to keep
  // SetBool from writing one.
  if (v && v->type == AnimatorParameterType::Bool)
    v->b = value;
  else if (v)
    Log::Warning("Animator on '{}': SetBool: parameter '{}' is of type trigger", name(), n);
}
bool Animator::GetBool(std::string_view n) const {
  const ParameterValue* v = FindValue(n, AnimatorParameterType::Bool, "GetBool");
  return v && v->b;
}
void Animator::SetTrigger(std::string_view n) {
  if (ParameterValue* v = FindValue(n, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (ParameterValue* v = FindValue(n, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::HasParameter(std::string_view n) const {
  return compiled_ && compiled_->FindParameter(n) >= 0;
}

// ---------------------------------------------------------------------------------------------
// States and layers
// ---------------------------------------------------------------------------------------------

bool Animator::ValidLayer(int layer, const char* op) const {
  // layers_ is filled only when compiled_ exists, so with no controller every index fails here,
  // and callers may use compiled_ after a true result.
  if (layer >= 0 && layer < layerCount()) return true;
  Log::Error("Animator on '{}': {}: there is no layer {}", name(), op, layer);
  return false;
}

bool Animator::ResolveState(std::string_view state, int& layer, int& index, const char* op) const {
  if (!compiled_) {
    Log::Error("Animator on '{}': {}: no controller to play '{}' from", name(), op, state);
    return false;
  }
  // A negative layer means search: the first layer holding the state wins and is written back to
  // layer, so the caller can index layers_ with it.
  if (layer < 0) {
    for (int l = 0; l < layerCount(); ++l) {
      index = compiled_->FindState(l, state);
      if (index >= 0) {
        layer = l;
        return true;
      }
    }
    Log::Error("Animator on '{}': {}: state '{}' could not be found", name(), op, state);
    return false;
  }
  if (!ValidLayer(layer, op)) return false;
  index = compiled_->FindState(layer, state);
  if (index >= 0) return true;
  Log::Error("Animator on '{}': {}: state '{}' could not be found in layer {}", name(), op, state, layer);
  return false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int index = -1;
  if (!ResolveState(state, layer, index, "Play")) return;
  // Nothing changes yet; the request waits in the layer for the next Advance. A second Play or
  // CrossFade before then overwrites it.
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  r.request = LayerRuntime::Request::Play;
  r.requestState = index;
  r.requestTime = normalizedTime;
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
  int index = -1;
  if (!ResolveState(state, layer, index, "CrossFade")) return;
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  r.request = LayerRuntime::Request::CrossFade;
  r.requestState = index;
  // A negative duration becomes 0, which StartTransition treats as an immediate switch.
  r.requestDuration = std::max(0.0f, duration);
  r.requestTime = normalizedTime;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double normalizedTime) const {
  AnimatorStateInfo info;
  // The next state is -1 outside a fade, which gives the empty info that IsName and IsTag answer
  // with false.
  if (state < 0) return info;
  const Compiled::Layer& l = compiled_->layers[static_cast<size_t>(layer)];
  const Compiled::State& s = l.states[static_cast<size_t>(state)];
  info.name = s.name;
  info.layerName = l.name;
  info.tag = s.tag;
  info.shortNameHash = s.shortHash;
  info.fullPathHash = s.fullHash;
  info.normalizedTime = static_cast<float>(normalizedTime);
  info.speed = s.speed;
  // Playing time in seconds: a 2 s clip at speed 0.5 or -0.5 takes 4 s. At speed 0 the plain clip
  // length is reported to avoid dividing by zero.
  info.length = s.speed != 0 ? s.length / std::abs(s.speed) : s.length;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  return InfoOf(layer, r.current, r.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!ValidLayer(layer, "GetNextAnimatorStateInfo")) return {};
  const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  return InfoOf(layer, r.next, r.nextTime);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  if (!ValidLayer(layer, "GetAnimatorTransitionInfo")) return {};
  const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  if (r.next < 0) return {};
  // Progress is capped at 1: 0.15 s into a 0.3 s fade gives 0.5.
  return {r.duration > 0 ? std::min(1.0f, r.elapsed / r.duration) : 1.0f, r.duration};
}

bool Animator::IsInTransition(int layer) const {
  if (!ValidLayer(layer, "IsInTransition")) return false;
  return layers_[static_cast<size_t>(layer)].next >= 0;
}

bool Animator::HasState(int layer, std::string_view state) const {
  // Asks quietly: unlike ResolveState, a bad layer or unknown state logs nothing, so it suits
  // testing before Play.
  return compiled_ && layer >= 0 && layer < layerCount() && compiled_->FindState(layer, state) >= 0;
}

std::string Animator::GetLayerName(int layer) const {
  if (!ValidLayer(layer, "GetLayerName")) return {};
  return compiled_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view n) const {
  for (int l = 0; l < layerCount(); ++l) {
    if (compiled_->layers[static_cast<size_t>(l)].name == n) return l;
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (!ValidLayer(layer, "GetLayerWeight")) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!ValidLayer(layer, "SetLayerWeight")) return;
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::IsIKPassLayer(int layer) const {
  return layer >= 0 && layer < layerCount() && compiled_->layers[static_cast<size_t>(layer)].ikPass;
}

// ---------------------------------------------------------------------------------------------
// IK goals
// ---------------------------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& p) {
  ik_[static_cast<size_t>(goal)].position = p;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& q) {
  ik_[static_cast<size_t>(goal)].rotation = q;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
  ik_[static_cast<size_t>(goal)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
  ik_[static_cast<size_t>(goal)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)].position; }
glm::quat Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  return ik_[static_cast<size_t>(goal)].positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  return ik_[static_cast<size_t>(goal)].rotationWeight;
}
void Animator::ResetIKGoals() {
  for (IKGoal& g : ik_) {
    // Only the weights are cleared; positions and rotations keep their last values, which have no
    // pull while the weight is 0.
    g.positionWeight = 0;
    g.rotationWeight = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Time and transitions
// ---------------------------------------------------------------------------------------------

void Animator::StartTransition(int layer, int state, float duration, float normalizedTime) {
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  // With no time to blend over, the state is switched at once and any running fade is dropped.
  if (duration <= 0) {
    r.current = state;
    r.time = normalizedTime;
    r.next = -1;
    return;
  }
  r.next = state;
  r.nextTime = normalizedTime;
  r.elapsed = 0;
  r.duration = duration;
}

bool Animator::HasPendingRequest(int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  return layers_[static_cast<size_t>(layer)].request != LayerRuntime::Request::None;
}

void Animator::Advance(float dt) {
  if (!compiled_) return;
  // Layers run in index order, so when two layers wait for the same trigger, the lower one
  // consumes it first.
  for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, dt);
}

bool Animator::ApplyRequest(int layer) {
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  const bool keep = IsKeep(r.requestTime);
  const int s = r.requestState;
  const LayerRuntime::Request kind = r.request;
  // Cleared before the branches so that every return path leaves the request used up and it is not
  // applied again next pass.
  r.request = LayerRuntime::Request::None;
  if (kind == LayerRuntime::Request::Play) {
    if (r.next >= 0 && s == r.next && keep) {
      // The state was already fading in, so its own time carries over: at 0.4 it goes on from 0.4
      // rather than starting at 0.
      r.current = r.next;
      r.time = r.nextTime;
    } else if (s != r.current || !keep) {
      // Here the state is a new one or a time was given. Kept time has no meaning for a state that
      // is not playing, so it starts at 0.
      r.current = s;
      r.time = keep ? 0.0 : r.requestTime;
    } else if (r.next < 0) {
      return false;  // already playing, time kept: nothing to do
    }
    // Also reached when the current state is asked for with its time kept during a fade: the state
    // plays on and the fade away from it is cancelled.
    r.next = -1;
    return true;
  }
  if (r.next >= 0 && s == r.next) {
    // Asked again on its way (a rider scrubbing a turn every frame): the fade keeps running and
    // only the point it lands on moves, or it would never get past its first frame.
    if (!keep) r.nextTime = r.requestTime;
    return false;
  }
  if (r.next < 0 && s == r.current) {
    // No fade into itself: a behaviour that fades to the same state every frame leaves it playing.
    if (keep) return false;
    // Only the time moves; the requested fade duration goes unused.
    r.time = r.requestTime;
    return true;
  }
  if (r.next >= 0) {
    // A new fade interrupts the running one: settle on where it was heading, then fade on.
    r.current = r.next;
    // The mixed pose is not carried on: with A fading to B, a request for C makes B current at its
    // own time, then fades B to C. This also covers a fade back to A.
    r.time = r.nextTime;
    r.next = -1;
  }
  StartTransition(layer, s, r.requestDuration, keep ? 0.0f : r.requestTime);
  return true;
}

void Animator::AdvanceLayer(int layer, float dt) {
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  // A layer without a current state has nothing to advance, and the state lookups below need a
  // valid index.
  if (r.current < 0) return;
  if (r.request != LayerRuntime::Request::None && ApplyRequest(layer)) return;  // this pass shows the request

  const auto& states = compiled_->layers[static_cast<size_t>(layer)].states;
  const Compiled::State& cur = states[static_cast<size_t>(r.current)];
  // Kept for TryTransitions, which needs the time before and after this step to notice an exit
  // point passed in between.
  const double previous = r.time;
  // Normalized step: dt 0.5 at speed 2 on a 4 s clip adds 0.25. The time is not wrapped, so 2.25
  // means the third play of a loop.
  r.time += static_cast<double>(dt) * cur.speed / cur.length;
  if (r.next >= 0) {
    const Compiled::State& nxt = states[static_cast<size_t>(r.next)];
    r.nextTime += static_cast<double>(dt) * nxt.speed / nxt.length;
    // The absolute value lets a fade finish even when the animator runs backwards with a negative
    // dt.
    r.elapsed += std::abs(dt);
    if (r.elapsed + kFadeEpsilon >= r.duration) {
      // The target takes over with the time it built up while fading in, so its motion does not
      // jump.
      r.current = r.next;
      r.time = r.nextTime;
      r.next = -1;
    }
    // No transition is tested on a pass that began inside a fade, even the one that ends it; set
    // triggers stay set until a later pass.
    return;
  }
  TryTransitions(layer, previous);
}

// Starts at most one transition per pass. Those from any state are tried before the current
// state's own, each list in order, and the first that fits wins.
bool Animator::TryTransitions(int layer, double previous) {
  LayerRuntime& r = layers_[static_cast<size_t>(layer)];
  const Compiled::Layer& l = compiled_->layers[static_cast<size_t>(layer)];
  const Compiled::State& cur = l.states[static_cast<size_t>(r.current)];

  auto exitReached = [&](const Compiled::Transition& t) {
    if (!t.hasExitTime) return true;
    // When time runs backwards, transitions with an exit time do not fire.
    if (r.time < previous) return false;
    // For a non-looping state the time keeps growing, so the exit stays open once reached. An exit
    // time of 1 or more on a loop counts whole plays: 2.5 opens halfway through the third.
    if (!cur.loop || t.exitTime >= 1.0f) return r.time >= t.exitTime;
    // A looping state offers the exit point once per loop: from it to the end of that loop.
    const double frac = r.time - std::floor(r.time);
    // The second test catches a step that jumps over the exit and the loop end. With exit time
    // 0.9, going from 0.88 to 1.02 leaves a fraction of 0.02, but the floors go from -1 to 0, so
    // the exit counts as reached.
    return frac >= t.exitTime || std::floor(r.time - t.exitTime) > std::floor(previous - t.exitTime);
  };
  auto conditionsHold = [&](const Compiled::Transition& t) {
    // All conditions must hold; an empty list passes, leaving the exit time alone to decide.
    for (const Compiled::Condition& c : t.conditions) {
      const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
      const float x = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
      bool ok = false;
      switch (c.mode) {
        case AnimatorConditionMode::If: ok = v.b; break;
        case AnimatorConditionMode::IfNot: ok = !v.b; break;
        case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
        case AnimatorConditionMode::Less: ok = x < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
      }
      if (!ok) return false;
    }
    return true;
  };
  auto fire = [&](const Compiled::Transition& t) {
    // Triggers are consumed only by the transition that fires, so one that fails another condition
    // leaves them set for later.
    for (const Compiled::Condition& c : t.conditions) {
      ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
      if (v.type == AnimatorParameterType::Trigger) v.b = false;
    }
    // A duration that is not fixed is a share of the source state's play: 0.25 of a 2 s clip at
    // speed 0.5 is 1 s. The lower bound keeps speed 0 from dividing by zero.
    const float duration =
        t.fixedDuration ? t.duration : t.duration * cur.length / std::max(1e-6f, std::abs(cur.speed));
    StartTransition(layer, t.destination, duration, t.offset);
  };

  for (const Compiled::Transition& t : l.any) {
    // Without this check, a condition that stays true would restart the current state again and
    // again.
    if (t.destination == r.current && !t.canTransitionToSelf) continue;
    if (exitReached(t) && conditionsHold(t)) {
      fire(t);
      return true;
    }
  }
  for (const Compiled::Transition& t : cur.transitions) {
    if (exitReached(t) && conditionsHold(t)) {
      fire(t);
      return true;
    }
  }
  return false;
}

}  // namespace engine
