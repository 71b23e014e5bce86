#pragma once
// Game time. Scaled time drives gameplay and stops at time scale 0; unscaled time keeps running
// (menus shown at game speed 0 wait on it). Headless runs use a virtual clock with a fixed frame
// time, so every run is deterministic.

#include <cstdint>

namespace engine {

// Waits compare sums of float frame times; this keeps a 1 s wait from slipping a frame.
inline constexpr double kTimeEpsilon = 1e-6;

class Time {
 public:
  static float time() { return static_cast<float>(s_.time); }
  static double timeAsDouble() { return s_.time; }
  // Inside FixedUpdate this is the fixed step, as gameplay code expects.
  static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static double unscaledTimeAsDouble() { return s_.unscaledTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale);
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static void SetFixedDeltaTime(float step);
  static float fixedTime() { return static_cast<float>(s_.fixedTime); }
  static float maximumDeltaTime() { return s_.maximumDeltaTime; }
  static uint64_t frameCount() { return s_.frameCount; }
  static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
  static bool inFixedTimeStep() { return s_.inFixedStep; }

 private:
  friend class Engine;
  struct State {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State s_;
};

}  // namespace engine
