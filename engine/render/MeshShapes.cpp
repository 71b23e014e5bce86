// The generated shapes of Mesh. Triangles are added through one helper that orients them by the
// vertex normals, so every shape follows the same winding rule without hand-checked index orders.

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Collects the vertices and indices of one shape. Finish moves the arrays out, so a builder yields
// one mesh.
struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Swaps two corners when the face points against the sum of its vertex normals, so callers may
  // pass corners in either direction. This relies on the normals pointing outwards.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // Splits along the a-c diagonal, so the corners must follow one another around the rim. Where
  // one side has shrunk to a point, one of the two triangles is dropped and the other closes the
  // shape.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Positions go in first because SetTriangles refuses indices past the vertex count; this call
    // also computes the bounds.
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

struct Ring {
  float y;
  float radius;
  float normalY;       // vertical part of the normal
  float normalRadial;  // horizontal part
};

// Connects rings of `segments` + 1 vertices (the seam is doubled so uvs wrap).
void Lathe(Builder& b, const std::vector<Ring>& rings, int segments, float totalHeight) {
  const uint32_t first = static_cast<uint32_t>(b.positions.size());
  for (const Ring& r : rings) {
    for (int s = 0; s <= segments; ++s) {
      const float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
      b.Vertex(dir * r.radius + glm::vec3(0, r.y, 0),
               glm::normalize(dir * r.normalRadial + glm::vec3(0, r.normalY, 0)),
               {static_cast<float>(s) / static_cast<float>(segments), r.y / totalHeight + 0.5f});
    }
  }
  // With 24 segments the stride is 25, so in an empty builder the first quad between rings 0 and 1
  // joins vertices 0, 1, 26 and 25.
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = first + static_cast<uint32_t>(i) * stride + s;
      b.Quad(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

// Closes an end with a fan around one centre vertex. The rim gets its own vertices with vertical
// normals, so the edge to a cylinder's side stays sharp, and the uvs fit the circle into the unit
// square.
void Disc(Builder& b, float y, float radius, float normalY, int segments) {
  const uint32_t centre = b.Vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(b.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec2 c(std::cos(phi), std::sin(phi));
    b.Vertex({c.x * radius, y, c.y * radius}, {0, normalY, 0}, c * 0.5f + 0.5f);
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Rings of a sphere of `radius`, its upper half raised by `halfGap` and its lower half lowered by
// it (a capsule; 0 gives a sphere).
std::vector<Ring> SphereRings(float radius, float halfGap, int segments) {
  const int half = std::max(2, segments / 2);
  std::vector<Ring> rings;
  // Goes from the bottom pole up to the equator, because Lathe joins neighbouring rings and needs
  // them in order of height. 24 segments give 13 rings here.
  for (int k = 0; k <= half; ++k) {
    const float theta = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(half);
    rings.push_back(
        {-halfGap - radius * std::cos(theta), radius * std::sin(theta), -std::cos(theta), std::sin(theta)});
  }
  // Without a gap the equator ring is already there, so this half starts at k = 1 and adds 12
  // rings for 24 segments. With a gap, k = 0 adds a second equator ring, and the strip between the
  // two becomes the capsule's straight side.
  for (int k = halfGap > 0 ? 0 : 1; k <= half; ++k) {
    const float theta = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(half);
    rings.push_back(
        {halfGap + radius * std::sin(theta), radius * std::cos(theta), std::sin(theta), std::cos(theta)});
  }
  return rings;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
  Builder b;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    // Four new vertices per face, 24 in all, keep the normals flat and the edges hard.
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      // The cross product below needs a v that is not parallel to the normal, so the Y faces use Z
      // instead of Y.
      const glm::vec3 v = axis == 1 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      const glm::vec3 u = glm::cross(n, v);
      const glm::vec3 c = n * h, du = u * h, dv = v * h;
      const uint32_t a = b.Vertex(c - du - dv, n, {0, 0});
      const uint32_t p = b.Vertex(c - du + dv, n, {0, 1});
      const uint32_t q = b.Vertex(c + du + dv, n, {1, 1});
      const uint32_t d = b.Vertex(c + du - dv, n, {1, 0});
      b.Quad(a, p, q, d);
    }
  }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int segments) {
  Builder b;
  segments = std::max(1, segments);
  // A side has one more vertex than it has squares. With 2 segments the grid is 3 x 3, and the
  // square at x = 0, z = 1 uses vertices 3, 6, 7 and 4.
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (int z = 0; z <= segments; ++z) {
    for (int x = 0; x <= segments; ++x) {
      const glm::vec2 t(static_cast<float>(x) / static_cast<float>(segments),
                        static_cast<float>(z) / static_cast<float>(segments));
      b.Vertex({(t.x - 0.5f) * size, 0, (t.y - 0.5f) * size}, {0, 1, 0}, t);
    }
  }
  for (uint32_t z = 0; z < static_cast<uint32_t>(segments); ++z) {
    for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
      const uint32_t a = z * stride + x;
      b.Quad(a, a + stride, a + stride + 1, a + 1);
    }
  }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  Builder b;
  // Fewer than 3 sides would enclose no volume.
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Lathe(b, {{-h, radius, 0, 1}, {h, radius, 0, 1}}, segments, height);
  Disc(b, h, radius, 1.0f, segments);
  Disc(b, -h, radius, -1.0f, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
  Builder b;
  segments = std::max(4, segments);
  Lathe(b, SphereRings(radius, 0.0f, segments), segments, radius * 2.0f);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  Builder b;
  segments = std::max(4, segments);
  // Radius 0.5 and height 2 raise and lower the halves by 0.5. A height below twice the radius
  // gives a plain sphere, whose real height is then the larger value passed to Lathe, which keeps
  // v within 0 to 1.
  const float halfGap = std::max(0.0f, height * 0.5f - radius);
  Lathe(b, SphereRings(radius, halfGap, segments), segments, std::max(height, radius * 2.0f));
  return b.Finish("Capsule");
}

}  // namespace engine
