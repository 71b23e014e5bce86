#pragma once
// Turns a head bone towards a target, as far as a neck allows: yaw and pitch are limited relative
// to the body, and the head eases there at a set angular speed. Without a target (or one behind the
// limits' reach) it eases back to where the animation left it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kit {

class HeadTracking : public engine::Behaviour {
 public:
  float maxYaw = 70.0f;      // degrees either side of the body's facing
  float maxPitch = 40.0f;    // degrees up or down
  float turnSpeed = 360.0f;  // degrees per second

  // The head's local rotation when this is set counts as looking straight ahead.
  void SetHead(engine::Transform* head);
  void SetTarget(engine::Transform* target) { target_ = target; }
  engine::Transform* target() const { return target_.get(); }

  // The yaw and pitch (degrees) the head turns to, relative to its rest, for a world point.
  glm::vec2 WantedAngles(const glm::vec3& point) const;
  glm::vec2 currentAngles() const { return angles_; }

  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> head_;
  engine::Ref<engine::Transform> target_;
  glm::quat rest_{1, 0, 0, 0};
  glm::vec2 angles_{0.0f};
};

}  // namespace kit
