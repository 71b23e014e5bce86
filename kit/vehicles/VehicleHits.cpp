/*
 * Counts shots and drops the stored shooter; listeners still receive it.
 */
#include "kit/vehicles/VehicleHits.h"

namespace kit {

void VehicleHits::ReceiveShot(const ShotHit& hit) {
  ++hits_;
  last_ = hit;
  last_.shooter = nullptr;
  onShot.Invoke(hit);
}

}  // namespace kit
