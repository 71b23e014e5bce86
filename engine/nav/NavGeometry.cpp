/*
 * Gathers loose triangles and area volumes for navigation. Indices are absolute positions in the
 * shared vertex list, so the methods that add triangles note the vertex count before inserting and
 * offset their indices by it. Area volumes are kept apart from the triangles and do not affect
 * ComputeBounds.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

// The three corners are always new vertices, never shared with neighbours, and their order is
// kept, so the caller decides which way the face points.
void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddGroundQuad(const glm::vec3& center, float sizeX, float sizeZ) {
  const float hx = sizeX * 0.5f;
  const float hz = sizeZ * 0.5f;
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {center + glm::vec3(-hx, 0, -hz), center + glm::vec3(-hx, 0, hz),
                                   center + glm::vec3(hx, 0, hz), center + glm::vec3(hx, 0, -hz)});
  // (-,-) -> (-,+) -> (+,+): the cross product points up.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Corners are rotated about the box's own centre and then moved into place. Corner 5, for example,
// has bits 1 and 4 set: +X, -Y, +Z.
void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                           (i & 4) ? halfExtents.z : -halfExtents.z);
    vertices.push_back(center + rotation * corner);
  }
  // Corner index bits: 1 = +X, 2 = +Y, 4 = +Z. Each face is listed counter-clockwise seen from outside.
  static constexpr std::array<std::array<int, 4>, 6> kFaces = {{
      {0, 4, 6, 2},  // -X
      {1, 3, 7, 5},  // +X
      {0, 1, 5, 4},  // -Y
      {2, 6, 7, 3},  // +Y
      {0, 2, 3, 1},  // -Z
      {4, 5, 7, 6},  // +Z
  }};
  for (const auto& f : kFaces) {
    indices.insert(indices.end(),
                   {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
}

// Takes full sizes, where AddBox takes halves. Only yaw is supported, so the volume is an upright
// prism: an outline on the (x, z) plane plus a height range. With size (4, 2, 2) at the origin and
// a yaw of 90, corner (-2, -1) lands at (-1, 2) and the heights run from -1 to 1.
void NavGeometry::MarkArea(const glm::vec3& center, const glm::vec3& size, int area, float yawDegrees) {
  const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
  const float yaw = glm::radians(yawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  NavAreaVolume v;
  for (const glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                                 glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y)}) {
    // A yaw of y degrees about +Y takes local +X to (cos y, -sin y) on the (x, z) plane.
    v.outline.emplace_back(center.x + c * corner.x + s * corner.y, center.z - s * corner.x + c * corner.y);
  }
  v.minY = center.y - size.y * 0.5f;
  v.maxY = center.y + size.y * 0.5f;
  v.area = area;
  areas.push_back(std::move(v));
}

void NavGeometry::Append(const NavGeometry& other) {
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
  // Read before the insert: with 4 vertices here already, index 2 of the other geometry becomes 6.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (int i : other.indices) indices.push_back(base + i);
}

// Measures only vertices that triangles refer to, so unused ones do not widen the box.
bool NavGeometry::ComputeBounds(NavBounds& out) const {
  const float inf = std::numeric_limits<float>::infinity();
  glm::vec3 lo(inf), hi(-inf);
  const int count = static_cast<int>(vertices.size());
  bool any = false;
  // An incomplete triple at the end is ignored.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const int i = indices[t + k];
      // A bad index drops just that corner; the triangle's other corners still count.
      if (i < 0 || i >= count) continue;
      lo = glm::min(lo, vertices[static_cast<size_t>(i)]);
      hi = glm::max(hi, vertices[static_cast<size_t>(i)]);
      any = true;
    }
  }
  // With nothing measured, lo and hi are still inverted infinities, so out is left untouched and
  // the caller must check the result.
  if (any) out = {lo, hi};
  return any;
}

}  // namespace engine
