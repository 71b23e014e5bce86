/*
 * Works out once per frame where the rig stands, in LateUpdate, riding a mounted view rigidly or
 * trailing the target in the chase view. Enabling the rig or changing view clears snapped_, so the
 * next placement jumps instead of gliding across from the old spot.
 */
#include "kit/vehicles/VehicleFollowCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace kit {

namespace {
// Yaw (degrees) of a direction's horizontal part; `fallback` when it has none.
float YawOf(const glm::vec3& dir, float fallback) {
  if (dir.x * dir.x + dir.z * dir.z < 1e-8f) return fallback;
  return glm::degrees(std::atan2(dir.x, dir.z));
}

float LerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return from + delta * t;
}
}  // namespace

void VehicleFollowCamera::ApplySetting(const CameraViewSetting& setting) {
  cameraViews = setting.cameraViews;
  distance = setting.distance;
  height = setting.height;
  angle = setting.angle;
  // An index equal to the number of view points is valid, as it selects the chase view.
  if (currentView > static_cast<int>(cameraViews.size())) currentView = 0;
}

void VehicleFollowCamera::NextView() {
  ++currentView;
  if (currentView > static_cast<int>(cameraViews.size())) currentView = 0;
  snapped_ = false;
}

void VehicleFollowCamera::OnEnable() { snapped_ = false; }

void VehicleFollowCamera::Snap() { Place(true, 0); }

void VehicleFollowCamera::LateUpdate() {
  if (!target) return;
  Place(!smoothFollow || !snapped_, engine::Time::deltaTime());
}

// A mounted view whose reference is empty falls through to the chase view.
void VehicleFollowCamera::Place(bool snap, float dt) {
  engine::Transform* t = target.get();
  if (!t) return;
  snapped_ = true;
  if (!inChaseView()) {
    // Mounted views ride rigidly on the vehicle: lag there would show the car's own interior moving.
    if (engine::Transform* view = cameraViews[static_cast<size_t>(currentView)].get()) {
      transform().SetPositionAndRotation(view->position(), view->rotation());
      yaw_ = YawOf(view->forward(), yaw_);
      return;
    }
  }
  const float targetYaw = YawOf(t->forward(), yaw_);
  // At damping 4 and a 0.1 s frame, 0.4 of the turn is made; the clamp stops a long frame
  // overshooting.
  yaw_ = snap ? targetYaw : LerpAngle(yaw_, targetYaw, std::clamp(rotationDamping * dt, 0.0f, 1.0f));
  const glm::quat heading = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0));
  // The offset turns with yaw alone, so the vehicle's pitch and roll don't swing the camera.
  const glm::vec3 wanted = t->position() + heading * glm::vec3(0, height, -distance);
  const glm::vec3 at =
      snap ? wanted : glm::mix(transform().position(), wanted, std::clamp(positionDamping * dt, 0.0f, 1.0f));
  const glm::quat look = heading * glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
  transform().SetPositionAndRotation(at, look);
}

}  // namespace kit
