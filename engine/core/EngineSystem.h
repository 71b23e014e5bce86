#pragma once
// A subsystem the frame drives (physics, animation, UI, rendering, audio, platform input).
// Systems run in ascending priority within each hook.

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Priority() const { return 0; }
  // Devices polled and UI clicks dispatched.
  virtual void OnInput() {}
  // After FixedUpdate of one fixed step: physics step and contact callbacks.
  virtual void OnFixedStep() {}
  // After Update and the timed sequences: animation and the IK pass.
  virtual void OnAnimate() {}
  // After LateUpdate and the deferred destroys: world, UI, overlay.
  virtual void OnDraw() {}
  // The frame is over (after end-of-frame waits); e.g. present, record screenshots.
  virtual void OnFrameEnd() {}
  // The old scene is gone: its objects had OnDisable and OnDestroy and are freed; survivors stay.
  virtual void OnSceneUnloading() {}
  // The new scene is built and awake.
  virtual void OnSceneLoaded() {}
};

}  // namespace engine
