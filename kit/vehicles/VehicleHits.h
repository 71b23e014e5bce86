#pragma once
// The bullets a vehicle takes, for whoever keeps its damage: a shooter reports each one here
// (point, normal, damage, shooter) instead of taking health off the vehicle itself, so dents,
// smoke and fire stay with the damage keeper that listens on onShot.

#include "engine/core/Signal.h"
#include "kit/character/DamageTarget.h"

namespace kit {

class VehicleHits : public ShotReceiver {
 public:
  void ReceiveShot(const ShotHit& hit) override;

  int hits() const { return hits_; }
  const ShotHit& lastHit() const { return last_; }  // its shooter is not kept
  engine::Signal<const ShotHit&> onShot{"onShot"};

 private:
  int hits_ = 0;
  ShotHit last_;
};

}  // namespace kit
