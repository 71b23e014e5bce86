#pragma once
// The jetpack rig's propellers: the flight package's propeller script as it ships, set up as soon
// as it is created; each frame the lift sets the common speed, then the asked-for direction
// speeds some propellers up and turns them all.

#include "kit/flight/DronePropellers.h"

namespace game {

class DronePropelers : public kit::DronePropellers {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
