#include "kit/character/HeadTracking.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace kit {

void HeadTracking::SetHead(engine::Transform* head) {
  head_ = head;
  rest_ = head ? head->localRotation() : glm::quat(1, 0, 0, 0);
  angles_ = glm::vec2(0.0f);
}

glm::vec2 HeadTracking::WantedAngles(const glm::vec3& point) const {
  engine::Transform* head = head_.get();
  if (!head) return glm::vec2(0.0f);
  // Measured in the body's frame so the limits follow the body, not the animated head.
  const glm::vec3 local = transform().InverseTransformDirection(point - head->position());
  if (glm::length(local) < 1e-4f) return glm::vec2(0.0f);
  const float yaw = glm::degrees(std::atan2(local.x, local.z));
  if (std::abs(yaw) > maxYaw + 45.0f) return glm::vec2(0.0f);  // behind: do not crane round
  const float pitch = glm::degrees(std::atan2(local.y, glm::length(glm::vec2(local.x, local.z))));
  return glm::vec2(std::clamp(yaw, -maxYaw, maxYaw), std::clamp(pitch, -maxPitch, maxPitch));
}

void HeadTracking::LateUpdate() {
  engine::Transform* head = head_.get();
  if (!head) return;
  engine::Transform* target = target_.get();
  const glm::vec2 wanted = target ? WantedAngles(target->position()) : glm::vec2(0.0f);
  const float step = turnSpeed * engine::Time::deltaTime();
  for (int i = 0; i < 2; ++i) {
    angles_[i] += std::clamp(wanted[i] - angles_[i], -step, step);
  }
  // Yaw about the body's up, pitch about the head's right; positive pitch looks up (+Y), which
  // with +Z forward is a negative turn about +X.
  const glm::quat turn = glm::angleAxis(glm::radians(angles_.x), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(-angles_.y), glm::vec3(1, 0, 0));
  const glm::quat parentWorld = head->parent() ? head->parent()->rotation() : glm::quat(1, 0, 0, 0);
  const glm::quat body = transform().rotation();
  // The turn is in body space; carry it into the head's parent space around the rest pose.
  const glm::quat inParent = glm::inverse(parentWorld) * body * turn * glm::inverse(body) * parentWorld;
  head->SetLocalRotation(inParent * rest_);
}

}  // namespace kit
