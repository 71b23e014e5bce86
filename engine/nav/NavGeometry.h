#pragma once
// World-space triangles the navigation mesh is built from: the static colliders of a scene, or
// geometry a test or tool assembles by hand. The layout matches what the physics area collects, so
// a provider can fill it in one call.
//
// Winding: a face counts as walkable ground only when (v1 - v0) x (v2 - v0) points up (+Y), i.e. its
// outward normal by the right-hand rule. The helpers below always wind that way.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

namespace engine {

struct NavBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// A prism that gives every walkable surface inside it an area type: a convex outline on the
// ground plane (x, z; either winding) between two heights. Later volumes win where they overlap.
struct NavAreaVolume {
  std::vector<glm::vec2> outline;
  float minY = 0;
  float maxY = 0;
  int area = 0;
};

struct NavGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<NavAreaVolume> areas;

  bool empty() const { return indices.size() < 3; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
  }

  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // A flat rectangle facing up, centred at `center`, sized along X and Z.
  void AddGroundQuad(const glm::vec3& center, float sizeX, float sizeZ);
  // A closed box with outward faces; rotation turns it about its centre.
  void AddBox(const glm::vec3& center, const glm::vec3& halfExtents,
              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // An axis-aligned box of `area`; `yawDegrees` turns its outline about its centre.
  void MarkArea(const glm::vec3& center, const glm::vec3& size, int area, float yawDegrees = 0.0f);
  // Appends another mesh, keeping its indices pointing at its own vertices.
  void Append(const NavGeometry& other);

  // Axis-aligned bounds of the vertices that triangles use; false when there are none.
  bool ComputeBounds(NavBounds& out) const;
};

// Fills the geometry of the scene that was just loaded (the lead wires this to the physics area's
// static colliders). Leaving it empty means "this scene has no navigation mesh".
using NavGeometryProvider = std::function<void(NavGeometry& out)>;

}  // namespace engine
