#pragma once
// A field of grass: blade quads scattered over a rectangle around the transform, drawn as
// instances of one blade mesh (one instanced call per material), bending gently with game time.
// The material can be swapped (green summer grass, snow-covered blades); blades are seen from both
// sides, so give it one with back-face culling off (CreateMaterial does).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

struct GrassSettings {
  glm::vec2 area{20, 20};  // metres along X and Z, centred on the transform
  int count = 1000;
  uint32_t seed = 1;
  float minHeight = 0.3f;
  float maxHeight = 0.7f;
  float width = 0.08f;
  float swayAmount = 0.08f;  // how far a tip leans, per metre of blade
  float swaySpeed = 1.6f;    // radians per second
  // Ground height under a local (x, z); flat at the transform when empty (a terrain's HeightAt fits
  // when the field is not rotated).
  std::function<float(float x, float z)> ground;
};

struct GrassBlade {
  glm::vec3 position{0.0f};  // local, of the root
  float yaw = 0;             // radians
  float height = 0;
  float phase = 0;  // of the sway
  float shade = 1;  // brightness
};

class GrassRenderer : public Renderer {
 public:
  GrassRenderer();
  explicit GrassRenderer(const GrassSettings& settings);

  const GrassSettings& settings() const { return settings_; }
  // Scatters the blades again (same seed, same field).
  void SetSettings(GrassSettings settings);
  std::span<const GrassBlade> blades() const { return blades_; }
  int bladeCount() const { return static_cast<int>(blades_.size()); }

  // Lit, two-sided, in `color` (times `texture` when given).
  static std::shared_ptr<Material> CreateMaterial(const glm::vec4& color = {0.35f, 0.6f, 0.2f, 1},
                                                  std::shared_ptr<Texture2D> texture = nullptr);

  Bounds bounds() const override;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

  // One blade, 1 x 1, root at the origin, standing along +Y.
  static std::shared_ptr<Mesh> BladeMesh();

 private:
  void Scatter();

  GrassSettings settings_;
  std::vector<GrassBlade> blades_;
  std::shared_ptr<Mesh> blade_;
  Bounds localBounds_;
};

}  // namespace engine
