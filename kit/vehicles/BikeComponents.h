#pragma once
// A bike's record: no door, the rider gets on from the side at the handle trigger.

#include "kit/vehicles/VehicleComponents.h"

namespace kit {

class BikeComponents : public VehicleComponents {};

}  // namespace kit
