#pragma once
// The jetpack rig's camera: the flight package's camera as it ships. It is set up as soon as it
// is created (not on its first frame), so the view is already behind the pilot on the frame the
// jetpack starts; each physics step it places the view, then takes the scroll wheel.

#include "kit/flight/DroneCamera.h"

namespace game {

class DroneCamera : public kit::DroneCamera {
 public:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
