#pragma once
// A small looping or one-shot motion on a UI object, in real time (menus are also shown while the
// game is paused): pop in, pulse, bob, spin or fade in. Switching the component off puts the
// object back as it was; the splash's logo and the daily reward's claimable slot use it.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content::ui {

enum class TweenKind {
  PopIn,   // scale from 0 with a small overshoot, once
  Pulse,   // scale breathes around 1
  Bob,     // moves up and down
  Spin,    // turns clockwise
  FadeIn,  // the object's graphic goes from clear to its colour, once
};

class Tween : public engine::Behaviour {
 public:
  TweenKind kind = TweenKind::Pulse;
  float duration = 1.0f;    // seconds of one cycle (or of the one-shot)
  float amplitude = 0.06f;  // Pulse: scale change; Bob: canvas units; Spin: turns per cycle
  float delay = 0.0f;       // seconds before a one-shot begins

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Seconds since the tween was switched on.
  float elapsed() const { return elapsed_; }

 private:
  void Apply(float t);

  float elapsed_ = 0.0f;
  bool captured_ = false;
  glm::vec3 baseScale_{1.0f};
  glm::vec2 basePosition_{0.0f};
  float baseAlpha_ = 1.0f;
};

// Where a tween of `kind` stands at time t (seconds) of `duration`: the scale factor (PopIn,
// Pulse), offset (Bob), angle in turns (Spin) or alpha (FadeIn).
float TweenValue(TweenKind kind, float t, float duration, float amplitude, float delay);

}  // namespace content::ui
