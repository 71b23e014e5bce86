/*
 * Turns heights and splat weights into one grid mesh and keeps the layer textures in the material.
 * SetHeights and SetSplatMap only mark the mesh dirty; the next mesh() call, made directly or by
 * AppendItems, runs Rebuild. Layers take another path: SetLayers and SetLayer write straight to
 * the shared material and leave the mesh alone. HeightAt and bounds read heights_ itself, so they
 * answer from new heights even before a rebuild.
 */
#include "engine/render/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr const char* kLayerNames[kMaxTerrainLayers] = {"_Layer0", "_Layer1", "_Layer2", "_Layer3"};

glm::vec4 Texel(const Texture2D& t, int x, int y) {
  // SplatAt asks for neighbours one texel past the border; clamping repeats the edge texel for
  // them.
  x = std::clamp(x, 0, t.width() - 1);
  y = std::clamp(y, 0, t.height() - 1);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
  const auto& p = t.pixels();
  return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

}  // namespace

TerrainRenderer::TerrainRenderer(float size, int resolution)
    : size_(std::max(size, 0.01f)),
      resolution_(std::clamp(resolution, 1, 1024)),
      mesh_(std::make_shared<Mesh>("Terrain")) {
  // The material must be set before WriteLayersToMaterial, which returns at once without one.
  SetSharedMaterial(Material::CreateLit(glm::vec4(1.0f), "Terrain"));
  SetCastShadows(false);
  WriteLayersToMaterial();
}

bool TerrainRenderer::SetHeights(std::vector<float> heights) {
  // Points outnumber squares by one per side: resolution 64 needs 65 x 65 = 4225 heights.
  const size_t side = static_cast<size_t>(resolution_) + 1;
  if (!heights.empty() && heights.size() != side * side) {
    Log::Error("terrain {}: {} heights given, a {}x{} grid needs {}", name(), heights.size(), resolution_,
               resolution_, side * side);
    return false;
  }
  heights_ = std::move(heights);
  dirty_ = true;
  return true;
}

float TerrainRenderer::HeightAt(float worldX, float worldZ) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  const glm::vec3 local = glm::vec3(glm::inverse(m) * glm::vec4(worldX, 0, worldZ, 1));
  float h = 0;
  if (!heights_.empty()) {
    const float step = size_ / static_cast<float>(resolution_);
    // Converts local metres, centred on 0, to grid units from 0 to resolution_. A point past the
    // border is clamped, so it takes the height of the nearest edge.
    const float gx = std::clamp((local.x + size_ * 0.5f) / step, 0.0f, static_cast<float>(resolution_));
    const float gz = std::clamp((local.z + size_ * 0.5f) / step, 0.0f, static_cast<float>(resolution_));
    // Stops one short of the last point so that x0 + 1 stays inside the grid. With resolution 64,
    // gx = 64 gives x0 = 63 and fx = 1, which is exactly the last point.
    const int x0 = std::min(static_cast<int>(gx), resolution_ - 1);
    const int z0 = std::min(static_cast<int>(gz), resolution_ - 1);
    const float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    const size_t side = static_cast<size_t>(resolution_) + 1;
    auto at = [&](int x, int z) { return heights_[static_cast<size_t>(z) * side + static_cast<size_t>(x)]; };
    h = glm::mix(glm::mix(at(x0, z0), at(x0 + 1, z0), fx), glm::mix(at(x0, z0 + 1), at(x0 + 1, z0 + 1), fx),
                 fz);
  }
  return (m * glm::vec4(local.x, h, local.z, 1)).y;
}

void TerrainRenderer::SetLayers(TerrainLayers layers) {
  if (static_cast<int>(layers.size()) > kMaxTerrainLayers) {
    Log::Warning("terrain {}: {} layers given, only the first {} are drawn", name(), layers.size(),
                 kMaxTerrainLayers);
    layers.resize(kMaxTerrainLayers);
  }
  layers_ = std::move(layers);
  WriteLayersToMaterial();
}

bool TerrainRenderer::SetLayer(int index, std::shared_ptr<Texture2D> texture) {
  if (index < 0 || index >= static_cast<int>(layers_.size())) {
    Log::Error("terrain {}: layer {} does not exist (it has {})", name(), index, layers_.size());
    return false;
  }
  // No rebuild is needed, since the mesh holds only the weights and not the textures.
  layers_[static_cast<size_t>(index)].texture = std::move(texture);
  WriteLayersToMaterial();
  return true;
}

void TerrainRenderer::WriteLayersToMaterial() {
  const std::shared_ptr<Material> m = sharedMaterial();
  if (!m) return;
  m->SetFloat("_LayerCount", static_cast<float>(layers_.size()));
  // Slots without a layer keep scale 0, and the loop gives them a null texture so that nothing
  // stays bound from a longer earlier list. A tile size of 8 gives 0.125.
  glm::vec4 scale(0.0f);
  for (int i = 0; i < kMaxTerrainLayers; ++i) {
    const bool used = i < static_cast<int>(layers_.size());
    const auto ui = static_cast<size_t>(i);
    m->SetTexture(kLayerNames[i], used ? layers_[ui].texture : nullptr);
    // The shader tiles by world position: one copy per tileSize metres.
    if (used) scale[i] = 1.0f / std::max(layers_[ui].tileSize, 1e-3f);
  }
  m->SetVector("_LayerScale", scale);
}

void TerrainRenderer::SetSplatMap(std::shared_ptr<Texture2D> map) {
  splat_ = std::move(map);
  // The weights are stored per vertex, so another map means building the mesh again.
  dirty_ = true;
}

glm::vec4 TerrainRenderer::SplatAt(float u, float v) const {
  if (!splat_ || splat_->width() <= 0 || splat_->height() <= 0) return {1, 0, 0, 0};
  // Row 0 is the far (+Z) edge.
  const float fx = u * static_cast<float>(splat_->width()) - 0.5f;
  const float fy = (1.0f - v) * static_cast<float>(splat_->height()) - 0.5f;
  // The half texel taken off above puts texel centres on whole numbers. With width 4, u = 0 gives
  // fx = -0.5, so x0 = -1 and ax = 0.5, and both neighbours clamp to texel 0. A plain cast would
  // round towards zero and leave ax negative.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
  const glm::vec4 top = glm::mix(Texel(*splat_, x0, y0), Texel(*splat_, x0 + 1, y0), ax);
  const glm::vec4 bottom = glm::mix(Texel(*splat_, x0, y0 + 1), Texel(*splat_, x0 + 1, y0 + 1), ax);
  return glm::mix(top, bottom, ay);
}

void TerrainRenderer::Rebuild() {
  const int side = resolution_ + 1;
  const float step = size_ / static_cast<float>(resolution_);
  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> weights;
  verts.reserve(static_cast<size_t>(side * side));
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      const size_t i = static_cast<size_t>(z * side + x);
      // Vertices follow the same row order as heights_, so one index serves both.
      const float h = heights_.empty() ? 0.0f : heights_[i];
      verts.push_back(
          {static_cast<float>(x) * step - size_ * 0.5f, h, static_cast<float>(z) * step - size_ * 0.5f});
      const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(resolution_),
                         static_cast<float>(z) / static_cast<float>(resolution_));
      uvs.push_back(uv);
      weights.push_back(SplatAt(uv.x, uv.y));
    }
  }
  std::vector<uint32_t> tris;
  tris.reserve(static_cast<size_t>(resolution_ * resolution_ * 6));
  for (int z = 0; z < resolution_; ++z) {
    for (int x = 0; x < resolution_; ++x) {
      // Corner b lies one row further towards +Z than a. With side 65, the first square has a = 0
      // and b = 65, giving triangles 0, 65, 66 and 0, 66, 1.
      const auto a = static_cast<uint32_t>(z * side + x), b = a + static_cast<uint32_t>(side);
      // Clockwise seen from above (Mesh.h).
      tris.insert(tris.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  }
  mesh_->Clear();
  mesh_->SetVertices(std::move(verts));
  mesh_->SetUV(std::move(uvs));
  mesh_->SetColors(std::move(weights));
  mesh_->SetTriangles(std::move(tris));
  mesh_->RecalculateNormals();
  // Remembers which state of the splat map was baked in, so mesh() notices when the same texture
  // is edited later.
  splatVersion_ = splat_ ? splat_->version() : 0;
  dirty_ = false;
}

const Mesh& TerrainRenderer::mesh() {
  if (dirty_ || (splat_ && splat_->version() != splatVersion_)) Rebuild();
  return *mesh_;
}

Bounds TerrainRenderer::bounds() const {
  // Before the first build the grid is flat or its heights are known: box them directly.
  float lo = 0, hi = 0;
  if (!heights_.empty()) {
    const auto [mn, mx] = std::minmax_element(heights_.begin(), heights_.end());
    lo = *mn;
    hi = *mx;
  }
  // Heights from 2 to 6 give a box centred at 4 and 4 high; flat ground gives one of no height.
  const Bounds local(glm::vec3(0, (lo + hi) * 0.5f, 0), glm::vec3(size_, hi - lo, size_));
  return local.Transformed(transform().localToWorldMatrix());
}

void TerrainRenderer::AppendItems(const ViewInfo& /*view*/, std::vector<RenderItem>& out) {
  const Material* m = sharedMaterial().get();
  if (!m) return;
  // Called for its effect: it brings mesh_ up to date before the item takes a pointer to it. The
  // item borrows both mesh and material, which this renderer keeps alive.
  mesh();
  out.push_back({mesh_.get(), m, 0, transform().localToWorldMatrix(), castShadows(), receiveShadows(), 0});
}

}  // namespace engine
