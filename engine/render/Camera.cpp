/*
 * Registers a camera with the RenderSystem while it is enabled and converts points between world,
 * viewport (0 to 1) and screen pixels. The conversions recompute everything from the transform,
 * the lens settings and pixelRect, so they follow a resize without being told. In viewport and
 * screen points z is the distance along the camera's forward axis, not a depth-buffer value;
 * ViewportToWorldPoint depends on that to undo WorldToViewportPoint, and the rays are built on it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Camera* Camera::main() {
  if (RenderSystem* rs = RenderSystem::Find()) {
    for (Camera* c : rs->cameras()) {
      if (c->CompareTag("MainCamera")) return c;
    }
    // When a render system exists its list is final: no tagged camera there means null, without a
    // search of the scene.
    return nullptr;
  }
  // No render system (a bare test engine): look through the scene instead.
  for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera")) {
    for (Camera* c : go->GetComponents<Camera>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  // Returned as a copy, so enabling or disabling a camera during the caller's loop does not
  // disturb the list being walked.
  if (RenderSystem* rs = RenderSystem::Find()) return {rs->cameras().begin(), rs->cameras().end()};
  std::vector<Camera*> out;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

void Camera::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->Add(*this);
}

void Camera::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(*this);
}

void Camera::SetFieldOfView(float degrees) {
  // A clamp would let NaN through, hence the separate test. The limits keep the tangent of the
  // half angle above zero and finite.
  fieldOfView_ = std::isfinite(degrees) ? std::clamp(degrees, 0.01f, 179.0f) : 60.0f;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Written as negated comparisons, the test also refuses NaN. A refusal leaves both earlier
  // planes in place.
  if (!(nearPlane > 0) || !(farPlane > nearPlane)) {
    Log::Error("camera {}: clip planes {} .. {} refused (need 0 < near < far)", name(), nearPlane, farPlane);
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::SetRect(const glm::vec4& r) {
  const glm::vec2 lo = glm::clamp(glm::vec2(r.x, r.y), glm::vec2(0.0f), glm::vec2(1.0f));
  // Clamping to no less than `lo` keeps the size from going negative. A rect of (0.5, 0, 1, 1) is
  // cut to (0.5, 0, 0.5, 1).
  const glm::vec2 hi = glm::clamp(glm::vec2(r.x + r.z, r.y + r.w), lo, glm::vec2(1.0f));
  rect_ = {lo, hi - lo};
}

glm::vec4 Camera::pixelRect() const {
  const glm::vec2 screen =
      target_ ? glm::vec2(static_cast<float>(target_->width()), static_cast<float>(target_->height()))
              : glm::vec2(static_cast<float>(Display::width()), static_cast<float>(Display::height()));
  return {rect_.x * screen.x, rect_.y * screen.y, rect_.z * screen.x, rect_.w * screen.y};
}

float Camera::aspect() const {
  const glm::vec4 r = pixelRect();
  // An empty rect gives 1 instead of a division by zero.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    // orthographicSize_ is half the visible height: 5 with an aspect of 2 shows 10 units by 20.
    const float h = orthographicSize_, w = orthographicSize_ * a;
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), a, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  // Points behind a perspective camera still get finite (mirrored) coordinates, as callers expect.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  const glm::vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  const glm::vec4 r = pixelRect();
  return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  const glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
  glm::vec3 local;
  if (orthographic_) {
    local = {ndc.x * orthographicSize_ * aspect(), ndc.y * orthographicSize_, v.z};
  } else {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // The visible half height grows with depth: with a 90 degree field and v.z of 10, viewport y =
    // 1 lies 10 units above the axis.
    local = {ndc.x * tanHalf * aspect() * v.z, ndc.y * tanHalf * v.z, v.z};
  }
  const Transform& t = transform();
  // The transform's scale is left out, matching worldToCameraMatrix, which is built from position
  // and directions.
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  const glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, near_});
  // Orthographic rays are parallel, so the forward axis serves for each of them and just the
  // origin moves.
  if (orthographic_) return {nearPoint, transform().forward()};
  // A second point one unit deeper gives the direction. The ray starts on the near plane, not at
  // the camera, and v.z is ignored.
  const glm::vec3 farPoint = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
