#pragma once
// The simplest chaser: slides straight at whatever carries playerTag, at a fixed speed, through
// walls and all (a scripted car in a cut scene, a drone).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class VehicleChase : public engine::Behaviour {
 public:
  std::string playerTag = "Player";
  float speed = 5.0f;
  engine::Ref<engine::Transform> playerTransform;

  void Start() override;
  void Update() override;
};

}  // namespace game
