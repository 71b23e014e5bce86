#pragma once
// A view of the world. Every enabled camera draws: those with a render texture first, then the
// rest onto the screen, each lot lowest depth first (registration order on a tie), into its
// normalised rect with its clear flags and layers; the UI draws over them all. Every enabled
// camera counts for renderer visibility, map cameras included. Screen points are pixels of the
// camera's target (the frame, or its render texture) from the bottom-left, as mouse positions
// are; their z is the distance in front of the camera along its forward axis.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Frustum.h"
#include "engine/render/Ray.h"

namespace engine {

class Material;
class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object.
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  // Half the view's height in world units. Negative sizes turn the picture upside down and mirror
  // it (a half turn), which the big map relies on.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Vertical, in degrees; kept within (0, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Normalised x, y, width, height of the frame this camera draws into.
  const glm::vec4& rect() const { return rect_; }
  void SetRect(const glm::vec4& r);
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  const glm::vec4& backgroundColor() const { return background_; }
  void SetBackgroundColor(const glm::vec4& c) { background_ = c; }
  // This camera's own sky; null uses the scene's (RenderSettings).
  const std::shared_ptr<Material>& skybox() const { return skybox_; }
  void SetSkybox(std::shared_ptr<Material> m) { skybox_ = std::move(m); }
  // Bit n set: objects on layer n are drawn and count as seen by this camera.
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  // Null draws onto the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // --- Derived from the transform and the current frame size (Display). ---
  // x, y, width, height in pixels.
  glm::vec4 pixelRect() const;
  float aspect() const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  Frustum frustum() const { return Frustum::FromMatrix(viewProjectionMatrix()); }

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  glm::vec4 rect_{0, 0, 1, 1};
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
  std::shared_ptr<Material> skybox_;
  uint32_t cullingMask_ = ~0u;
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
