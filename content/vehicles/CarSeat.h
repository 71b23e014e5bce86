#pragma once
// The driver's seat of each car shape, fitted to its shells: the seated figure (the "Drive Car"
// clip of the shared rig) sits with its hips on a cushion above the floor, its crown under the roof
// lining and its face behind the windscreen, its feet in the footwell. Low cars lay the seat back
// further and set the cushion lower, as real low cars do. Everyone at the wheel uses it: the player
// climbing in and the drivers the content seats in traffic and chase cars.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/vehicles/CarShapes.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::vehicles {

struct CarSeat {
  // Of the seated rig's root, in the car's space.
  glm::vec3 position{0.0f};
  // The seat back's lean: the seated figure is tipped back about the car's X axis by this much.
  float reclineDegrees = 0;
};

// Worked out once per shape.
const CarSeat& DriverSeat(CarShape shape);

// On the animator object of anyone who may sit in a car: an animator forgets its parameters each
// time it is switched on (a scene waking with the player already at the wheel, a driver shown
// again), so while the person sits under a car's seat point the driving clip is asked for again,
// and the figure never stands up through the roof.
// It also leans the figure back by the seat's recline (on its own object, so the person's root,
// which cameras and aiming read, stays upright with the car).
class AtTheWheel : public engine::Behaviour {
 public:
  void OnEnable() override;
  void LateUpdate() override;
  // The car seat point the object sits under, if any.
  const engine::Transform* seatPoint() const;

 private:
  float lean_ = 0;
};

// Gives `person`'s animator object its AtTheWheel, once.
void KeepAtTheWheel(engine::GameObject& person);

// Seats `person` (a rig built by the people content) at the wheel of `car`: under the car's seat
// point, in its place, playing "Drive Car" whenever it is shown.
void SeatInCar(engine::GameObject& person, engine::GameObject& car);

}  // namespace content::vehicles
