#pragma once
// Plays an AnimatorController on its object: parameters, one state machine per layer, cross-fades,
// and the hand and foot IK goals that behaviours set from OnAnimatorIK.
//
// Timing: the AnimatorSystem advances every animator once per frame, after Update and the timed
// sequences, by the frame's scaled time (or real time in UnscaledTime mode) times `speed`; a state's
// normalized time grows by that times the state's speed over its clip length, and keeps growing
// past 1 for looping and non-looping states alike. Play and CrossFade take effect in the next
// animation pass (the last request of a layer in a frame wins); a request that changes something
// shows exactly the requested state and time after that pass, and time runs on from the next one.

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AnimatorUpdateMode { Normal, UnscaledTime };
// CullUpdateTransforms: the state machine, its events and the IK callbacks run every frame as
// always, but the figure is posed only while some camera could make it out (see AnimatorSystem);
// the frame it comes into view it is posed from the current state before it is drawn.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

struct AnimatorStateInfo {
  std::string name;  // empty: no state (no controller, or no next state)
  std::string layerName;
  std::string tag;
  int shortNameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one play at the state's speed
  float speed = 1.0f;
  bool loop = false;

  // Accepts the state's own name or "Layer.State".
  bool IsName(std::string_view stateName) const;
  bool IsTag(std::string_view stateTag) const { return !name.empty() && tag == stateTag; }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.0f;  // 0 at the start of the blend, 1 at its end
  float duration = 0.0f;        // seconds
};

class Animator : public Behaviour {
 public:
  // As a normalizedTime argument: keep the state's time when it is already playing (or being
  // faded to), start it at 0 otherwise.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  static int StringToHash(std::string_view text);

  Animator();
  ~Animator() override;

  // --- Controller ---
  // Checks the controller, logs what it cannot use, and resets the animator to its defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // Every layer back to its default state at time 0, every parameter to its default.
  void Rebind();

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  AnimatorCullingMode cullingMode() const { return cullingMode_; }
  void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
  // How far the posed figure reaches from the animator's object, for the culling test.
  float cullingRadius() const { return cullingRadius_; }
  void SetCullingRadius(float radius) { cullingRadius_ = radius; }
  // Off (the default): switching the animator or its object off and on again starts it afresh.
  bool keepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // --- Parameters. An unknown name or a mismatched type logs a warning and changes nothing. ---
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  // Also reads triggers: true while set and not yet consumed by a transition.
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // --- States. An unknown state or layer logs an error and changes nothing. ---
  // Jumps to the state (layer -1: the first layer that has it), dropping any cross-fade.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // Blends from the current state into this one over `duration` seconds. Fading to the state
  // already playing only sets its time (when one is given).
  void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = kKeepTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being faded to; an empty info when the layer is not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // A Play or CrossFade asked for and not yet applied by an animation pass (none runs while the
  // game is paused), so the state info still shows what was before it.
  bool HasPendingRequest(int layer) const;
  bool HasState(int layer, std::string_view state) const;

  // --- Layers ---
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;  // -1 when unknown
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  bool IsIKPassLayer(int layer) const;

  // --- IK goals, meant to be set from OnAnimatorIK; weights fall back to 0 before each IK pass. ---
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
  glm::quat GetIKRotation(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;

  // --- Driven by the AnimatorSystem ---
  // Applies pending requests, then runs time and transitions for `deltaSeconds` of animator time
  // (already multiplied by speed).
  void Advance(float deltaSeconds);
  void ResetIKGoals();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Compiled;
  struct LayerRuntime {
    int current = 0;
    double time = 0;  // normalized
    int next = -1;    // state being faded to
    double nextTime = 0;
    float elapsed = 0;   // seconds into the fade
    float duration = 0;  // of the fade
    float weight = 1;
    enum class Request { None, Play, CrossFade } request = Request::None;
    int requestState = -1;
    float requestDuration = 0;
    float requestTime = kKeepTime;
  };
  struct ParameterValue {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct IKGoal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };

  static std::unique_ptr<Compiled> Compile(const AnimatorController& c, std::string_view owner);
  ParameterValue* FindValue(std::string_view name, AnimatorParameterType type, const char* op);
  const ParameterValue* FindValue(std::string_view name, AnimatorParameterType type, const char* op) const;
  bool ResolveState(std::string_view state, int& layer, int& index, const char* op) const;
  bool ValidLayer(int layer, const char* op) const;
  AnimatorStateInfo InfoOf(int layer, int state, double normalizedTime) const;
  void AdvanceLayer(int layer, float dt);
  // False when the request leaves the layer as it was (its time then runs on this pass).
  bool ApplyRequest(int layer);
  bool TryTransitions(int layer, double previousTime);
  void StartTransition(int layer, int state, float duration, float normalizedTime);

  std::shared_ptr<const AnimatorController> controller_;
  std::unique_ptr<Compiled> compiled_;
  std::vector<ParameterValue> values_;
  std::vector<LayerRuntime> layers_;
  std::array<IKGoal, 4> ik_{};
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
  float cullingRadius_ = 2.0f;
  bool keepStateOnDisable_ = false;
  bool registered_ = false;
};

}  // namespace engine
