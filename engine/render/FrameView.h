#pragma once
// Everything one drawn frame needs, gathered without any graphics API so the headless renderer
// builds the same thing the GPU one draws.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {

struct FrameLight {
  LightType type = LightType::Directional;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0, 0, 1};  // the way the light travels
  glm::vec3 color{1.0f};         // times intensity
  float range = 10;
  float spotCos = -1;  // cosine of half the cone; -1 lights every way
};

// Lights the shaders take at most.
inline constexpr int kMaxFrameLights = 4;

struct FrameView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec4 rect{0, 0, 1, 1};  // normalised, of the frame
  CameraClearFlags clear = CameraClearFlags::Skybox;
  glm::vec4 background{0.0f};
  const Material* skybox = nullptr;
  glm::vec3 ambient{0.3f};
  std::vector<FrameLight> lights;

  std::vector<RenderItem> opaque;
  std::vector<RenderItem> transparent;  // far to near

  // Shadow of lights[shadowLight] when >= 0.
  int shadowLight = -1;
  int shadowMapSize = 0;
  glm::mat4 shadowViewProjection{1.0f};
  std::vector<RenderItem> shadowCasters;
};

// The GPU side of the render system.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const FrameView& frame) = 0;
  // Draw calls of the last frame.
  virtual int lastDrawCalls() const = 0;
};

}  // namespace engine
