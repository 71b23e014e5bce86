#pragma once
// Takes the player into the start car and out of it as Game_Manager's `driving` asks (the get-in
// and get-out buttons), shows the get-in button beside the car, and switches the vehicle and
// on-foot control panels. Leaving above 10 km/h throws the player out beside the car.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/Game_Manager.h"

namespace kit {
class CarController;
class TrafficSystem;
}  // namespace kit

namespace content {

class FreePlaySeat : public engine::Behaviour {
 public:
  engine::Ref<game::Game_Manager> manager;
  engine::Ref<engine::GameObject> player;
  engine::Ref<kit::CarController> car;
  engine::Ref<kit::TrafficSystem> traffic;
  engine::Ref<engine::GameObject> vehicleControls;
  engine::Ref<engine::GameObject> playerControls;
  float reach = 4.0f;  // metres from the car's centre within which the player can get in

  bool seated() const { return seated_; }
  game::Riding Riding() const;
  // Puts the player in or out at once, without asking (the scene starts with them seated).
  void Seat(bool in);

  void Update() override;

 private:
  bool seated_ = false;
};

}  // namespace content
