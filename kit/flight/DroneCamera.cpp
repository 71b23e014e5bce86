/*
 * Places the camera from its target's position and heading on each physics step. The scroll step
 * runs after placement, so a new distance shows from the next placement on.
 */
#include "kit/flight/DroneCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace kit {

void DroneCamera::CameraSetup() {
  if (!target && transform().parent()) target = transform().parent();
  Place();
}

void DroneCamera::FixedUpdate() {
  FirstThirdPersonStep();
  ScrollStep();
}

void DroneCamera::FirstThirdPersonStep() {
  // Several physics steps can run in one frame: one key press is one switch.
  const uint64_t frame = engine::Time::frameCount();
  if (engine::Input::GetKeyDown(toggleKey) && frame != lastToggleFrame_) {
    firstPerson = !firstPerson;
    lastToggleFrame_ = frame;
  }
  Place();
}

void DroneCamera::ScrollStep() {
  // Positive scroll moves closer: from 5, a delta of 1 at speed 1 gives 4.
  distance = std::clamp(distance - engine::Input::mouseScrollDelta() * scrollSpeed, minDistance, maxDistance);
}

void DroneCamera::Place() {
  engine::Transform* t = target.get();
  if (!t) return;
  const glm::vec3 fwd = t->forward();
  // Only the yaw is kept, so a tilting target does not tilt the camera; a forward of (1, 0, 0)
  // gives 90 degrees.
  const glm::quat heading = glm::angleAxis(std::atan2(fwd.x, fwd.z), glm::vec3(0, 1, 0));
  if (firstPerson) {
    transform().SetPositionAndRotation(t->position() + heading * headOffset, heading);
    return;
  }
  const glm::vec3 at = t->position() + heading * glm::vec3(0, height, -distance);
  // Aims at head height above the target, not at its origin.
  const glm::vec3 look = glm::normalize(t->position() + glm::vec3(0, headOffset.y, 0) - at);
  transform().SetPositionAndRotation(at, glm::quatLookAtLH(look, glm::vec3(0, 1, 0)));
}

}  // namespace kit
