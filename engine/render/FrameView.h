#pragma once
// Everything one drawn frame needs, gathered without any graphics API so the headless renderer
// builds the same thing the GPU one draws.

#include <span>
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

// Lights the shaders take at most per view: the directional ones and the local lights nearest the
// camera (a street's lamps and a car's headlights).
inline constexpr int kMaxFrameLights = 8;

// Linear distance fog: none before `start`, all `color` from `end` on.
struct FrameFog {
  bool enabled = false;
  glm::vec3 color{0.7f};
  float start = 50;
  float end = 400;
};

class RenderTexture;

// One camera's view.
struct FrameView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec4 rect{0, 0, 1, 1};             // normalised, of the target
  const RenderTexture* target = nullptr;  // null: the frame the platform bound
  CameraClearFlags clear = CameraClearFlags::Skybox;
  glm::vec4 background{0.0f};
  const Material* skybox = nullptr;
  glm::vec3 ambient{0.3f};
  FrameFog fog;
  std::vector<FrameLight> lights;

  std::vector<RenderItem> opaque;
  std::vector<RenderItem> transparent;  // far to near

  // lights[shadowLight] casts the frame's shadow when >= 0.
  int shadowLight = -1;
};

// The one shadow map of a frame, fitted to the main view and shared by every camera. Casters that
// have kept still for a while (buildings, parked cars) are apart from those that move (traffic,
// swaying foliage): the map of the settled ones is drawn once and kept while their signature and
// the light's matrix stay the same; the moving ones are drawn over a copy of it each frame.
struct FrameShadow {
  int mapSize = 0;  // 0: no shadow this frame
  glm::mat4 viewProjection{1.0f};
  std::vector<RenderItem> casters;  // settled
  std::vector<RenderItem> moving;
  // Of the light's matrix and every settled caster's mesh, version and place; never 0.
  uint64_t signature = 0;
  bool empty() const { return mapSize <= 0 || (casters.empty() && moving.empty()); }
};

// The GPU side of the render system.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The views in drawing order; the shadow map first when it has casters.
  virtual void Draw(const FrameShadow& shadow, std::span<const FrameView> views) = 0;
  // Draw calls of the last frame.
  virtual int lastDrawCalls() const = 0;
  // Times the last frame switched material state (program, uniforms, textures) for a draw.
  virtual int lastMaterialBinds() const { return 0; }
  // Times the last frame switched vertex arrays (one mesh's vertex input to another's) for a draw.
  virtual int lastMeshBinds() const { return 0; }
};

}  // namespace engine
