#pragma once
// Warns people in front of a car that comes at them fast: while the car's body moves faster than
// `minSpeed`, a Vehicle threat goes out every `interval` seconds from the car's front along its
// velocity, reaching as far as the car covers in `warningSeconds`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class VehicleThreatSource : public engine::Behaviour {
 public:
  float minSpeed = 6.0f;  // m/s (about 20 km/h)
  float interval = 0.25f;
  float warningSeconds = 2.5f;
  float minRadius = 8.0f;

  int raised() const { return raised_; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  float timer_ = 0;
  int raised_ = 0;
};

}  // namespace kit
