#pragma once
// The jetpack's own camera: the flight rig carries a drone camera that frames the pilot while the
// rig is shown (the jetpack flies) and gives the on-foot view back when it is hidden (landed).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
}

namespace game {
class DroneCamera;
}

namespace content {

// On the flight rig. The camera object stays at the scene's root: under the rig it would bob with
// the pilot's back between the physics steps that place it.
class JetPackView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> droneCamera;  // the object with the Camera and DroneCamera
  engine::Ref<engine::GameObject> onFootCamera;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::Camera>> switchedOff_;
};

// Builds the drone camera on `rig`, framing `pilot`, and switches views with the rig.
game::DroneCamera* AddJetPackCamera(engine::GameObject& rig, engine::GameObject& pilot,
                                    engine::GameObject* onFootCamera);

}  // namespace content
