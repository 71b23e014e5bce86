#include "content/props/FreePlayProps.h"

#include "content/props/VehicleDamage.h"

namespace content {

void AddFreePlayProps() {
  AddVehicleDamage();
}

}  // namespace content
