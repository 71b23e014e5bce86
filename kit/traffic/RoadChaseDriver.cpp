#include "kit/traffic/RoadChaseDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace kit {

namespace {
glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }
}  // namespace

void RoadChaseDriver::Awake() { vehicle_ = GetComponent<WheeledVehicle>(); }

bool RoadChaseDriver::reached() const {
  const engine::Transform* t = target.get();
  return t && glm::distance(Ground(t->position()), Ground(transform().position())) <= stopDistance;
}

void RoadChaseDriver::Replan() {
  const engine::Transform* t = target.get();
  engine::NavMeshPath plan;
  if (t && engine::NavMesh::CalculatePath(transform().position(), t->position(), roads, plan))
    path_ = std::move(plan.corners);
}

glm::vec3 RoadChaseDriver::AimPoint() const {
  const glm::vec2 me = Ground(transform().position());
  // The nearest point of the path, then on along it.
  size_t segment = 0;
  float best = std::numeric_limits<float>::infinity();
  glm::vec2 nearest = me;
  for (size_t i = 1; i < path_.size(); ++i) {
    const glm::vec2 a = Ground(path_[i - 1]), b = Ground(path_[i]);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float k = len2 > 1e-6f ? std::clamp(glm::dot(me - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 p = a + ab * k;
    const float d = glm::distance(p, me);
    if (d < best) {
      best = d;
      segment = i;
      nearest = p;
    }
  }
  float left = steerLookAhead;
  glm::vec2 at = nearest;
  for (size_t i = segment; i < path_.size(); ++i) {
    const glm::vec2 next = Ground(path_[i]);
    const float d = glm::distance(at, next);
    if (d >= left) {
      const glm::vec2 p = at + (next - at) * (left / std::max(d, 1e-6f));
      return {p.x, 0, p.y};
    }
    left -= d;
    at = next;
  }
  return path_.empty() ? transform().position() : path_.back();
}

void RoadChaseDriver::FixedUpdate() {
  WheeledVehicle* vehicle = vehicle_.get();
  if (!vehicle || !target) return;
  vehicle->SetDriveMode(DriveMode::External);
  replanTimer_ -= engine::Time::fixedDeltaTime();
  if (replanTimer_ <= 0 || path_.empty()) {
    replanTimer_ = replanSeconds;
    Replan();
  }
  DriveInput in;
  if (reached() || path_.size() < 2) {
    in.throttle = vehicle->forwardSpeed() > 1.0f ? -1.0f : 0.0f;
    in.handBrake = vehicle->speed() < 1.0f;
    vehicle->SetExternalInput(in);
    return;
  }
  const glm::vec3 aim = AimPoint() - transform().position();
  const glm::vec3 f = transform().forward();
  const float angle = std::atan2(f.x * aim.z - f.z * aim.x, f.x * aim.x + f.z * aim.z);  // left positive
  // Steering right is positive; an aim to the left is a positive angle about +Y.
  in.steer = std::clamp(-glm::degrees(angle) / maxSteerAngle, -1.0f, 1.0f);
  const float wanted = topSpeed + (cornerSpeed - topSpeed) * std::abs(in.steer);
  const float speed = vehicle->forwardSpeed();
  in.throttle = speed < wanted ? 1.0f : (speed > wanted + 8.0f ? -0.5f : 0.0f);
  vehicle->SetExternalInput(in);
}

}  // namespace kit
