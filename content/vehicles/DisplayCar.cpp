/*
 * Builds a car model and turns it into a still exhibit by disabling its rigid bodies, colliders
 * and vehicle controllers, then placing the wheels by hand.
 */
#include "content/vehicles/DisplayCar.h"

#include <tuple>

#include "content/vehicles/CarModel.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace content::vehicles {

engine::GameObject* MakeDisplayCar(CarShape shape, uint32_t seed, const std::string& name,
                                   engine::Transform* parent) {
  kit::CarBuild build;
  build.name = name;
  build.parent = parent;
  engine::GameObject* car = MakeCarModel(shape, seed, build);
  for (auto* body : car->GetComponentsInChildren<engine::Rigidbody>(true)) body->SetEnabled(false);
  for (auto* collider : car->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
  for (auto* controller : car->GetComponentsInChildren<kit::WheeledVehicle>(true))
    controller->SetEnabled(false);
  const CarProportions& p = Proportions(shape);
  // With the controllers off, the wheels are not left to settle on their springs, so each is set
  // directly to the rest position for its axle and side. A wheel the model lacks is skipped.
  for (auto [wheel, front, left] :
       {std::tuple{"WheelFL", true, true}, std::tuple{"WheelFR", true, false},
        std::tuple{"WheelRL", false, true}, std::tuple{"WheelRR", false, false}}) {
    if (engine::Transform* w = car->transform().Find(wheel))
      w->SetLocalPosition(WheelRestPosition(p, front, left));
  }
  return car;
}

}  // namespace content::vehicles
