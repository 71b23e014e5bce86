#include "kit/flight/DronePropellers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kit {

void DronePropellers::Setup() {
  if (!flight) flight = gameObject().GetComponentInParent<DroneFlight>();
  base_ = idleSpeed;
}

void DronePropellers::Update() {
  RotationInputStep();
  RotationDifferentialStep();
}

void DronePropellers::RotationInputStep() {
  const DroneFlight* f = flight.get();
  const float lift = f && f->isActiveAndEnabled() ? f->lastInput().lift : 0.0f;
  // Hovering sits halfway between idle and full; climbing and sinking move from there.
  base_ = idleSpeed + (maxSpeed - idleSpeed) * std::clamp(0.5f + 0.5f * lift, 0.0f, 1.0f);
}

void DronePropellers::RotationDifferentialStep() {
  const DroneFlight* f = flight.get();
  const FlightInput in = f && f->isActiveAndEnabled() ? f->lastInput() : FlightInput{};
  // Forwards tips the nose down: the rear pair works harder. Right: the left pair. Yaw right: the
  // counter-clockwise pair, whose reaction turns the frame clockwise.
  struct Mix {
    float pitch, roll, yaw, spin;
  };
  constexpr std::array<Mix, 4> kMix = {{{-1, 1, -1, 1}, {-1, -1, 1, -1}, {1, 1, 1, -1}, {1, -1, -1, 1}}};
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < kMix.size(); ++i) {
    const Mix& m = kMix[i];
    const float share =
        1 + differential * std::clamp(m.pitch * in.pitch + m.roll * in.roll + m.yaw * in.yaw, -1.0f, 1.0f);
    speeds_[i] = m.spin * base_ * share;
    if (i < propellers.size()) {
      if (engine::Transform* p = propellers[i].get()) p->Rotate(glm::vec3(0, speeds_[i] * dt, 0));
    }
  }
}

}  // namespace kit
