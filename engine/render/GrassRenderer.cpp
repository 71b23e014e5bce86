/*
 * Scatters blades once in local space, then turns each into a render item with a fresh sway matrix
 * whenever items are collected. Construction and SetSettings both run Scatter, which refills the
 * blade list and the local box that bounds() carries into world space. AppendItems changes
 * neither: the lean lives only in the item's matrix, so the box has to allow for it beforehand.
 */
#include "engine/render/GrassRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/RandomStream.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {

GrassRenderer::GrassRenderer() : GrassRenderer(GrassSettings{}) {}

GrassRenderer::GrassRenderer(const GrassSettings& settings) : settings_(settings), blade_(BladeMesh()) {
  SetSharedMaterial(CreateMaterial());
  SetCastShadows(false);
  Scatter();
}

std::shared_ptr<Mesh> GrassRenderer::BladeMesh() {
  // Held weakly: renderers alive together share one mesh, and it is freed with its last owner and
  // rebuilt on the next call.
  static std::weak_ptr<Mesh> shared;
  if (auto m = shared.lock()) return m;
  auto m = std::make_shared<Mesh>("GrassBlade");
  // Narrower at the tip, darker at the root, which reads as depth in a dense field.
  m->SetVertices({{-0.5f, 0, 0}, {-0.15f, 1, 0}, {0.15f, 1, 0}, {0.5f, 0, 0}});
  m->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  // U is x + 0.5 (the tip's -0.15 gives 0.35), so the narrow tip crops the texture instead of
  // squeezing it.
  m->SetUV({{0, 1}, {0.35f, 0}, {0.65f, 0}, {1, 1}});
  m->SetColors({{0.55f, 0.55f, 0.55f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.55f, 0.55f, 0.55f, 1}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  shared = m;
  return m;
}

std::shared_ptr<Material> GrassRenderer::CreateMaterial(const glm::vec4& color,
                                                        std::shared_ptr<Texture2D> texture) {
  auto m = Material::CreateLit(color, "Grass");
  m->SetCullBackFaces(false);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

void GrassRenderer::SetSettings(GrassSettings settings) {
  settings_ = std::move(settings);
  Scatter();
}

void GrassRenderer::Scatter() {
  blades_.clear();
  const int count = std::max(0, settings_.count);
  blades_.reserve(static_cast<size_t>(count));
  RandomStream rng(settings_.seed);
  auto next = [&rng] { return rng.Fraction(); };
  const float lo = std::min(settings_.minHeight, settings_.maxHeight);
  const float hi = std::max(settings_.minHeight, settings_.maxHeight);
  glm::vec3 bmin(0.0f), bmax(0.0f);
  for (int i = 0; i < count; ++i) {
    GrassBlade b;
    // Each blade takes six draws in a fixed order: x, z, yaw, height, phase, shade. Adding or
    // reordering draws changes the field a seed gives, while raising only the count keeps the
    // earlier blades.
    const float x = (next() - 0.5f) * settings_.area.x;
    const float z = (next() - 0.5f) * settings_.area.y;
    b.position = {x, settings_.ground ? settings_.ground(x, z) : 0.0f, z};
    b.yaw = next() * glm::two_pi<float>();
    b.height = glm::mix(lo, hi, next());
    b.phase = next() * glm::two_pi<float>();
    b.shade = glm::mix(0.8f, 1.0f, next());
    const glm::vec3 top = b.position + glm::vec3(0, b.height, 0);
    // The first blade starts the box, so the origin is not pulled in when the ground lies far
    // above or below it.
    bmin = i == 0 ? b.position : glm::min(bmin, b.position);
    bmax = i == 0 ? top : glm::max(bmax, top);
    blades_.push_back(b);
  }
  // Leaning tips and the blade's width reach a little past the roots.
  const glm::vec3 pad(settings_.width + settings_.swayAmount * hi, 0,
                      settings_.width + settings_.swayAmount * hi);
  // With the default settings the pad is 0.08 + 0.08 * 0.7 = 0.136 on X and Z. With no blades the
  // box is just this pad around the origin.
  localBounds_ = Bounds::FromMinMax(bmin - pad, bmax + pad);
}

Bounds GrassRenderer::bounds() const { return localBounds_.Transformed(transform().localToWorldMatrix()); }

void GrassRenderer::AppendItems(const ViewInfo& /*view*/, std::vector<RenderItem>& out) {
  const Material* m = sharedMaterial().get();
  if (!m || blades_.empty()) return;
  const glm::mat4& world = transform().localToWorldMatrix();
  // Scaled time: a paused game holds the grass still too.
  const float t = Time::time() * settings_.swaySpeed;
  const float w = settings_.width;
  out.reserve(out.size() + blades_.size());
  for (const GrassBlade& b : blades_) {
    const float c = std::cos(b.yaw), s = std::sin(b.yaw);
    // Lean of the tip per metre of height: a slow wave across the field plus each blade's own.
    const float lean = settings_.swayAmount *
                       (0.6f * std::sin(t + b.position.x * 0.35f) + 0.4f * std::sin(t * 1.7f + b.phase));
    glm::mat4 local(1.0f);
    local[0] = glm::vec4(c * w, 0, -s * w, 0);
    // A shear: the root (y = 0) stays put while the tip moves. The wave weights add up to 1, so a
    // 0.7 blade at sway 0.08 shifts at most 0.056 along X and half that along Z, in the field's
    // axes whatever its yaw.
    local[1] = glm::vec4(lean * b.height, b.height, lean * 0.5f * b.height, 0);
    local[2] = glm::vec4(s, 0, c, 0);
    local[3] = glm::vec4(b.position, 1);
    RenderItem item{blade_.get(), m, 0, world * local, castShadows(), receiveShadows(), 0};
    item.tint = glm::vec4(glm::vec3(b.shade), 1);
    out.push_back(item);
  }
}

}  // namespace engine
