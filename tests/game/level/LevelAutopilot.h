#pragma once
// A test driver for the level car: it takes the wheel from the keys and steers through the plan's
// junctions in order (the checkpoint gates stand on them, the finish on the last), fast on the
// straights, slowing for each turn.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "content/levels/LevelPlan.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace level_test {

class LevelAutopilot : public engine::Behaviour {
 public:
  content::levels::LevelPlan plan;
  size_t next = 1;
  float cruise = 16;  // m/s on a straight
  float corner = 6;   // m/s through a turn

  void Start() override {
    if (auto* car = GetComponent<kit::WheeledVehicle>()) car->SetDriveMode(kit::DriveMode::External);
  }

  void FixedUpdate() override {
    auto* car = GetComponent<kit::WheeledVehicle>();
    if (!car || next >= plan.path.size()) {
      if (car) car->SetExternalInput({-0.3f, 0, true, false});
      return;
    }
    const glm::vec3 p = transform().position();
    const glm::vec2 at{p.x, p.z};
    const glm::vec2 target = plan.path[next];
    const glm::vec2 to = target - at;
    const float distance = glm::length(to);
    // Passing a junction: on to the next one once within reach or past it along the way in.
    const glm::vec2 in = next > 0 ? glm::normalize(target - plan.path[next - 1]) : glm::vec2(0, 1);
    if (distance < 4.0f || (next + 1 < plan.path.size() && distance < 12.0f && glm::dot(to, in) < 0)) {
      ++next;
      return;
    }
    const glm::vec3 f = transform().forward();
    const glm::vec2 forward = glm::normalize(glm::vec2{f.x, f.z});
    const glm::vec2 want = to / distance;
    // Positive to the right, seen from above with +Z ahead and +X to the right.
    const float cross = forward.y * want.x - forward.x * want.y;
    const float angle = std::atan2(cross, glm::dot(forward, want));
    kit::DriveInput input;
    input.steer = std::clamp(angle * 2.2f, -1.0f, 1.0f);
    // Slow down ahead of a junction where the route turns.
    bool turning = false;
    if (next + 1 < plan.path.size()) {
      const glm::vec2 out = glm::normalize(plan.path[next + 1] - target);
      turning = glm::dot(in, out) < 0.7f;
    }
    const auto* body = GetComponent<engine::Rigidbody>();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    float wanted = cruise;
    if (turning && distance < 10 + speed * 2.2f) wanted = corner;
    if (std::abs(angle) > 0.5f) wanted = std::min(wanted, corner);
    input.throttle = speed < wanted ? 1.0f : (speed > wanted + 2 ? -0.6f : 0.0f);
    car->SetExternalInput(input);
  }
};

}  // namespace level_test
