#include "engine/nav/NavMeshObstacle.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// A long box becomes a row of circles; more than this many only bulge less, at a crowd slot each.
constexpr int kMaxCircles = 8;

glm::vec3 FlatAxis(const glm::vec3& axis, const glm::vec3& fallback) {
  const glm::vec3 flat(axis.x, 0, axis.z);
  const float len = glm::length(flat);
  return len > 1e-4f ? flat / len : fallback;
}
}  // namespace

void NavMeshObstacle::OnEnable() {
  NavSystem* system = NavSystem::Current();
  if (!system) {
    Log::Error("NavMeshObstacle on '{}': no navigation system is installed", name());
    return;
  }
  hasLast_ = false;
  velocity_ = glm::vec3(0.0f);
  system->Register(this);
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->Unregister(this);
}

NavMeshObstacle::Footprint NavMeshObstacle::ComputeFootprint() const {
  const Transform& t = transform();
  const glm::vec3 c = t.TransformPoint(center_);
  const glm::vec3 s = glm::abs(t.lossyScale());
  Footprint f;
  if (shape_ == Shape::Capsule) {
    const float r = radius_ * std::max(s.x, s.z);
    f.height = height_ * s.y;
    f.bottom = c.y - f.height * 0.5f;
    f.circles.emplace_back(c.x, c.z, r);
    return f;
  }
  const glm::vec3 half = size_ * s * 0.5f;
  f.height = half.y * 2.0f;
  f.bottom = c.y - half.y;
  const bool alongX = half.x >= half.z;
  const glm::vec3 axis =
      alongX ? FlatAxis(t.right(), glm::vec3(1, 0, 0)) : FlatAxis(t.forward(), glm::vec3(0, 0, 1));
  const float longLen = 2.0f * std::max(half.x, half.z);
  const float shortLen = 2.0f * std::min(half.x, half.z);
  const int n = std::clamp(static_cast<int>(std::ceil(longLen / std::max(shortLen, 0.01f))), 1, kMaxCircles);
  const float spacing = longLen / static_cast<float>(n);
  // Each circle covers the corners of its slice of the box.
  const float r = std::sqrt(shortLen * shortLen + spacing * spacing) * 0.5f;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = c + axis * ((static_cast<float>(i) + 0.5f) * spacing - longLen * 0.5f);
    f.circles.emplace_back(p.x, p.z, r);
  }
  return f;
}

void NavMeshObstacle::Place() {
  if (!system_ || !system_->crowd() || !slots_.empty()) return;
  const Footprint f = ComputeFootprint();
  for (const glm::vec3& circle : f.circles) {
    dtCrowdAgentParams p{};
    p.radius = std::max(circle.z, 0.01f);
    p.height = std::max(f.height, 0.01f);
    p.collisionQueryRange = p.radius;
    p.pathOptimizationRange = p.radius;
    p.userData = this;
    const float at[3] = {circle.x, f.bottom, circle.y};
    const int slot = system_->AddCrowdAgent(at, p);
    if (slot < 0) break;  // the crowd grows before the next update and places us again
    // Never walking: the crowd neither steers nor moves it, yet agents see it as a neighbour.
    system_->crowd()->getEditableAgent(slot)->state = DT_CROWDAGENT_STATE_INVALID;
    slots_.push_back(slot);
  }
}

void NavMeshObstacle::Unplace(bool releaseSlots) {
  if (releaseSlots && system_) {
    for (int slot : slots_) system_->RemoveCrowdAgent(slot);
  }
  slots_.clear();
}

void NavMeshObstacle::Sync(float dt, float agentHeight) {
  if (!system_ || !system_->crowd()) return;
  const Footprint f = ComputeFootprint();
  if (f.circles.size() != slots_.size()) {
    Unplace(true);
    Place();
    if (f.circles.size() != slots_.size()) return;
  }
  const glm::vec3 c = transform().TransformPoint(center_);
  velocity_ = hasLast_ && dt > 0 ? (c - lastCenter_) / dt : glm::vec3(0.0f);
  velocity_.y = 0;
  lastCenter_ = c;
  hasLast_ = true;
  // Neighbours are matched by the height of their origins: put ours where an agent of the mesh's
  // height would overlap the volume exactly when its feet are within it.
  const float y = f.bottom + (f.height - agentHeight) * 0.5f;
  for (size_t i = 0; i < slots_.size(); ++i) {
    dtCrowdAgent* ag = system_->crowd()->getEditableAgent(slots_[i]);
    dtVset(ag->npos, f.circles[i].x, y, f.circles[i].y);
    dtVcopy(ag->vel, &velocity_.x);
    dtVcopy(ag->dvel, &velocity_.x);
    ag->params.radius = std::max(f.circles[i].z, 0.01f);
    ag->params.height = std::max(f.height, 0.01f);
    ag->state = DT_CROWDAGENT_STATE_INVALID;
  }
}

}  // namespace engine
