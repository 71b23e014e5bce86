#pragma once
// What a vehicle is doing, for whoever needs to know whether it may be taken, driven or parked.

#include <string_view>

#include "engine/core/Component.h"

namespace kit {

enum class VehicleStatus {
  EmptyOff,  // parked, engine off
  EmptyOn,   // nobody inside, engine running (left by its driver)
  AI,        // driven by traffic
  Player,    // driven by the player
};

std::string_view ToString(VehicleStatus status);

class VehicleRecord : public engine::Behaviour {
 public:
  VehicleStatus status = VehicleStatus::EmptyOff;
  // Whether the spawner made it (and will count it gone when it is destroyed).
  bool spawned = false;
  // km/h, whatever the direction. The car or bike controller writes it after every physics step;
  // gameplay may force it to 0 (a dashboard reading "N" while rolling), which holds until the
  // next step writes it again.
  float speed = 0;
  void ForceStop() { speed = 0; }
};

}  // namespace kit
