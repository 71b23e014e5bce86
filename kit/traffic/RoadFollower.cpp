#include "kit/traffic/RoadFollower.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "kit/traffic/VehicleRecord.h"

namespace kit {

bool RoadFollower::SetRoute(std::shared_ptr<const RoadGraph> graph, int from, int to) {
  if (!graph || !graph->valid(from) || !graph->valid(to)) return false;
  const auto links = graph->neighbours(from);
  if (std::find(links.begin(), links.end(), to) == links.end()) return false;
  graph_ = std::move(graph);
  from_ = from;
  to_ = to;
  along_ = 0;
  Place();
  return true;
}

glm::vec3 RoadFollower::LanePoint(int from, int to, float along) const {
  const glm::vec3 a = graph_->position(from), b = graph_->position(to);
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  if (length < 1e-4f) return a;
  const glm::vec3 dir = d / length;
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
  return a + dir * along + right * laneOffset;
}

int RoadFollower::NextNode() const {
  const auto links = graph_->neighbours(to_);
  std::vector<int> onward;
  for (int n : links) {
    if (n != from_) onward.push_back(n);
  }
  if (onward.empty()) return from_;  // dead end: turn round
  return onward[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(onward.size())))];
}

void RoadFollower::Place() {
  const glm::vec3 a = graph_->position(from_), b = graph_->position(to_);
  const glm::vec3 p = LanePoint(from_, to_, along_);
  const glm::vec3 d = b - a;
  const glm::quat facing = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (body && body->isKinematic() && body->isActiveAndEnabled()) {
    body->MovePosition(p);
    body->MoveRotation(facing);
  } else {
    transform().SetPositionAndRotation(p, facing);
  }
}

void RoadFollower::FixedUpdate() {
  if (!graph_ || from_ < 0) return;
  if (VehicleRecord* record = GetComponent<VehicleRecord>(); record && record->status != VehicleStatus::AI)
    return;
  along_ += speed * engine::Time::fixedDeltaTime();
  // A fast car may pass more than one short road in a step.
  for (int guard = 0; guard < 8; ++guard) {
    const float length = glm::distance(graph_->position(from_), graph_->position(to_));
    if (along_ < length) break;
    along_ -= length;
    const int next = NextNode();
    from_ = to_;
    to_ = next;
  }
  Place();
}

}  // namespace kit
