/*
 * Caches lit materials by family and rounded colour, so equal requests share one object and a
 * change to it shows on every wearer.
 */
#include "content/people/ColourMaterials.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Material.h"

namespace content::people {

const std::shared_ptr<engine::Material>& ColourMaterial(const glm::vec3& color, const std::string& family) {
  static std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<engine::Material>> cache;
  auto q = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  // Indexing inserts an empty pointer for a new key, filled just below. Map nodes do not move, so
  // returned references survive later insertions.
  auto& m = cache[{family, q(color.r), q(color.g), q(color.b)}];
  if (!m) m = engine::Material::CreateLit(glm::vec4(color, 1.0f), family);
  return m;
}

}  // namespace content::people
