#pragma once
// A car's record: the common points plus the door and the damage effects.

#include "kit/vehicles/VehicleComponents.h"

namespace kit {

class CarComponents : public VehicleComponents {
 public:
  // The driver's door, turning about its own local up axis.
  engine::Ref<engine::Transform> door;
  // Effect objects, inactive until the controller switches them on.
  engine::Ref<engine::GameObject> fire;
  engine::Ref<engine::GameObject> smoke;
};

}  // namespace kit
