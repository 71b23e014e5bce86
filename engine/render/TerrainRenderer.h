#pragma once
// The ground: a square grid (flat or from a height field) centred on the transform, its surface a
// blend of up to four tiled layer textures weighted by a splat map. The layers can be swapped while
// the game runs (summer grass and earth for snow and ice) without touching the geometry.

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

struct TerrainLayer {
  std::shared_ptr<Texture2D> texture;  // null draws white
  float tileSize = 8;                  // metres one copy of the texture covers
};

// At most kMaxTerrainLayers; layer i is weighted by channel i (r, g, b, a) of the splat map.
using TerrainLayers = std::vector<TerrainLayer>;
inline constexpr int kMaxTerrainLayers = 4;

class TerrainRenderer : public Renderer {
 public:
  // `size` metres on a side, `resolution` squares per side.
  explicit TerrainRenderer(float size = 100, int resolution = 64);

  float size() const { return size_; }
  int resolution() const { return resolution_; }
  // Heights in metres, (resolution + 1)^2 of them, row by row from -Z to +Z, -X to +X within a row.
  // Empty means flat; a list of the wrong length is refused (logged).
  bool SetHeights(std::vector<float> heights);
  // Ground height under a world point (bilinear between grid points); the transform's height off
  // the grid.
  float HeightAt(float worldX, float worldZ) const;

  const TerrainLayers& layers() const { return layers_; }
  // Takes the first four layers (more are logged and dropped).
  void SetLayers(TerrainLayers layers);
  // Replaces the texture of an existing layer, keeping its tiling; other indices are refused.
  bool SetLayer(int index, std::shared_ptr<Texture2D> texture);

  // RGBA weights of the layers, stretched over the whole ground (row 0 at +Z, the far edge on a
  // map). Null puts layer 0 everywhere.
  const std::shared_ptr<Texture2D>& splatMap() const { return splat_; }
  void SetSplatMap(std::shared_ptr<Texture2D> map);

  Bounds bounds() const override;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

  // The grid as it will be drawn (tests and the physics ground read it).
  const Mesh& mesh();

 private:
  void Rebuild();
  void WriteLayersToMaterial();
  glm::vec4 SplatAt(float u, float v) const;

  float size_;
  int resolution_;
  std::vector<float> heights_;
  TerrainLayers layers_;
  std::shared_ptr<Texture2D> splat_;
  uint64_t splatVersion_ = 0;
  std::shared_ptr<Mesh> mesh_;
  bool dirty_ = true;
};

}  // namespace engine
