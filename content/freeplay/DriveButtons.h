#pragma once
// What the HUD shows around getting in and out: the radio button among the vehicle controls, and
// the switch between the vehicle and on-foot panels. The vehicle panel is up only while the player
// sits in a car or on a bike; the on-foot panel only while they stand on their feet; neither while
// they climb in or out, so no button acts on a half-seated player.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Builds the "Radio" button under `vehiclePanel`, calling the player's DriveVehicle.
void BuildRadioButton(engine::Transform& vehiclePanel);

class SeatPanels : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> vehicleControls;
  engine::Ref<engine::GameObject> playerControls;

  void LateUpdate() override;

 private:
  bool applied_ = false;
  bool seated_ = false;
  bool onFoot_ = false;
};

}  // namespace content
