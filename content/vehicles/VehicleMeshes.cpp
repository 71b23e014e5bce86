/*
 * Generates vehicle geometry in code. A shell starts as six flat grids on a box; each grid point
 * is first rounded and then reshaped, and normals are computed from the finished surface.
 * MeshBuilder gathers placed copies of other meshes into shared vertex arrays with one triangle
 * list per sub-mesh, and the wheel is assembled through it. The arch writes its own vertices and
 * normals directly. Shells and arches test each quad's winding against the direction it should
 * face, so the axes used to lay out a grid need not agree on handedness.
 */
#include "content/vehicles/VehicleMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace content::vehicles {

namespace {

// Eases from 0 at edge0 to 1 at edge1 with no slope at either end, so a drop blends in without a
// crease. The edges must differ, since their gap is the divisor.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The rounded box point for a point on the cube's surface (both in half-size units).
glm::vec3 Rounded(const glm::vec3& onCube, const glm::vec3& half, float radius, const glm::vec3& faceNormal) {
  // The inner box is the full box shrunk by the radius. Points over it stay on the flat face,
  // while points beyond its edges are pulled onto a quarter round or a corner sphere.
  const glm::vec3 inner = glm::max(half - glm::vec3(radius), glm::vec3(0.0f));
  const glm::vec3 core = glm::clamp(onCube, -inner, inner);
  const glm::vec3 out = onCube - core;
  const float len = glm::length(out);
  // With radius 0.2, a corner point lies (0.2, 0.2, 0.2) from the core; normalised and scaled it
  // becomes 0.115 on each axis, so the corner draws in by 0.085. The face normal stands in when
  // the offset is zero, as with a zero radius, where dividing would give NaN.
  return core + (len > 1e-6f ? out / len : faceNormal) * radius;
}

// Bends a rounded box point into the final shape. Each change is weighted by height, so the
// underside keeps its outline. The height is measured once, before the drops lower the point, so
// both drops use the same weight.
glm::vec3 Reshape(glm::vec3 p, const ShellShape& s) {
  const glm::vec3 half = s.size * 0.5f;
  // Linear in height, so a band cut from the same shape (a window strip) follows it exactly.
  const float up = std::clamp((p.y + half.y) / s.size.y, 0.0f, 1.0f);  // 0 at the bottom, 1 on top
  // A top scale of 0.82 gives 0.91 of the width at mid height and 0.82 at the top.
  p.x *= 1.0f + (s.topScale.x - 1.0f) * up;
  p.z = p.z * (1.0f + (s.topScale.y - 1.0f) * up) + s.topShiftZ * up;
  const float along = p.z / half.z;
  // The drop starts a fifth of the way from the centre to the nose and is full at the end: at 0.6
  // of the way, a noseDrop of 0.14 lowers the top by 0.07. The tail works the same on negative z,
  // so one point never gets both.
  p.y -= s.noseDrop * Smooth(0.2f, 1.0f, along) * up;
  p.y -= s.tailDrop * Smooth(0.2f, 1.0f, -along) * up;
  return p;
}

}  // namespace

MeshPtr ShellMesh(const ShellShape& s) {
  const glm::vec3 half = s.size * 0.5f;
  // A radius above the smallest half size would push points out beyond the requested size.
  const float radius = std::min({s.radius, half.x, half.y, half.z});
  // At least one square per edge, since n is a divisor below.
  const int n = std::max(1, s.segments);
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> triangles;
  // Face normal, then the two axes spanning the face.
  struct Face {
    glm::vec3 normal, u, v;
  };
  const std::array<Face, 6> faces{{{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                   {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}}};
  for (const Face& f : faces) {
    // Faces don't share vertices along their common edges; each has its own grid and indices start
    // from its base. With 8 segments that is 6 x 81 = 486 vertices.
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int j = 0; j <= n; ++j) {
      for (int i = 0; i <= n; ++i) {
        const float a = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
        const float b = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(n);
        const glm::vec3 onCube = (f.normal + f.u * a + f.v * b) * half;
        vertices.push_back(Reshape(Rounded(onCube, half, radius, f.normal), s));
        uv.emplace_back(0.5f + 0.5f * a, 0.5f + 0.5f * b);
      }
    }
    const auto row = static_cast<uint32_t>(n + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j) {
      for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
        const uint32_t q[4] = {base + j * row + i, base + j * row + i + 1, base + (j + 1) * row + i + 1,
                               base + (j + 1) * row + i};
        // Wind each triangle so it faces away from the centre, whichever axes the face uses.
        const glm::vec3 c = glm::cross(vertices[q[1]] - vertices[q[0]], vertices[q[2]] - vertices[q[0]]);
        // For the +Z face u cross v points outwards, but for +X it points along -X, so that face's
        // quads are flipped.
        const bool flip = glm::dot(c, f.normal) < 0;
        for (uint32_t k : flip ? std::array<uint32_t, 6>{q[0], q[2], q[1], q[0], q[3], q[2]}
                               : std::array<uint32_t, 6>{q[0], q[1], q[2], q[0], q[2], q[3]}) {
          triangles.push_back(k);
        }
      }
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("Shell");
  mesh->SetVertices(std::move(vertices));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

// Scale applies first, then the turn, then the move, so the position is affected by neither.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
  const glm::mat4 turn = glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
  return glm::translate(glm::mat4(1.0f), position) * turn * glm::scale(glm::mat4(1.0f), scale);
}

void MeshBuilder::Add(const engine::Mesh& part, const glm::mat4& place, int subMesh) {
  const auto base = static_cast<uint32_t>(vertices_.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. It
  // needs a matrix that can be inverted, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
  const auto& v = part.vertices();
  const auto& nrm = part.normals();
  for (size_t i = 0; i < v.size(); ++i) {
    vertices_.push_back(glm::vec3(place * glm::vec4(v[i], 1.0f)));
    normals_.push_back(i < nrm.size() ? glm::normalize(normalMatrix * nrm[i]) : glm::vec3(0, 1, 0));
    uv_.push_back(i < part.uv().size() ? part.uv()[i] : glm::vec2(0.0f));
  }
  // Asking for sub-mesh 1 first also creates an empty sub-mesh 0, so parts can be added in any
  // order.
  if (triangles_.size() <= static_cast<size_t>(subMesh)) triangles_.resize(static_cast<size_t>(subMesh) + 1);
  // A mirroring matrix turns faces inside out; swap the winding back.
  const bool mirrored = glm::determinant(glm::mat3(place)) < 0;
  // All of the part's own sub-meshes go into the one chosen here; its division by material is not
  // kept.
  for (int sm = 0; sm < part.subMeshCount(); ++sm) {
    const auto tris = part.GetTriangles(sm);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      auto& out = triangles_[static_cast<size_t>(subMesh)];
      out.push_back(base + tris[t]);
      out.push_back(base + tris[mirrored ? t + 2 : t + 1]);
      out.push_back(base + tris[mirrored ? t + 1 : t + 2]);
    }
  }
}

// Copies the gathered arrays, so the builder can take more parts and be built again.
MeshPtr MeshBuilder::Build(const char* name) const {
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUV(uv_);
  for (size_t i = 0; i < triangles_.size(); ++i) mesh->SetTriangles(triangles_[i], static_cast<int>(i));
  return mesh;
}

MeshPtr WheelMesh(float radius, float width) {
  MeshBuilder b;
  // The generated cylinders stand on Y; turned onto X they roll about the axle.
  b.Add(*engine::Mesh::Cylinder(radius, width, 18), Place({}, {0, 0, 90}), 0);
  // Rim, spokes and hub are each wider than the piece before (1.04, 1.1 and 1.16 of the width), so
  // their end faces stand proud instead of coinciding and flickering.
  b.Add(*engine::Mesh::Cylinder(radius * 0.62f, width * 1.04f, 14), Place({}, {0, 0, 90}), 1);
  // The length is end to end, so a spoke reaches 0.55 of the radius either way, inside the 0.62
  // rim. Three bars through the centre make six arms.
  const glm::vec3 spoke(width * 1.1f, radius * 0.14f, radius * 1.1f);
  for (float angle : {0.0f, 60.0f, 120.0f}) {
    b.Add(*engine::Mesh::Box(spoke), Place({}, {angle, 0, 0}), 0);
  }
  b.Add(*engine::Mesh::Cylinder(radius * 0.2f, width * 1.16f, 10), Place({}, {0, 0, 90}), 1);
  return b.Build("Wheel");
}

}  // namespace content::vehicles

namespace content::vehicles {

MeshPtr ArchMesh(float inner, float outer) {
  constexpr int kSteps = 12;
  std::vector<glm::vec3> v;
  std::vector<glm::vec3> n;
  std::vector<uint32_t> t;
  // Each side has its own vertices because the normals are opposite; the sides sit 0.002 apart.
  for (float side : {1.0f, -1.0f}) {
    const auto base = static_cast<uint32_t>(v.size());
    for (int i = 0; i <= kSteps; ++i) {
      // The angle sweeps from +Z over the top to -Z; step 6 of 12 points straight up.
      const float a = glm::pi<float>() * static_cast<float>(i) / kSteps;
      const glm::vec3 dir(0, std::sin(a), std::cos(a));
      v.push_back(dir * inner + glm::vec3(side * 0.001f, 0, 0));
      v.push_back(dir * outer + glm::vec3(side * 0.001f, 0, 0));
      n.emplace_back(side, 0, 0);
      n.emplace_back(side, 0, 0);
    }
    for (uint32_t i = 0; i < kSteps; ++i) {
      const uint32_t a = base + 2 * i;
      // Vertices alternate inner and outer, so a + 3 comes before a + 2 to walk round the quad
      // rather than cross it.
      const uint32_t q[4] = {a, a + 1, a + 3, a + 2};
      const glm::vec3 c = glm::cross(v[q[1]] - v[q[0]], v[q[2]] - v[q[0]]);
      const bool flip = glm::dot(c, glm::vec3(side, 0, 0)) < 0;
      for (uint32_t k : flip ? std::array<uint32_t, 6>{q[0], q[2], q[1], q[0], q[3], q[2]}
                             : std::array<uint32_t, 6>{q[0], q[1], q[2], q[0], q[2], q[3]}) {
        t.push_back(k);
      }
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("Arch");
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  // The count is read from the mesh, so this must follow SetVertices.
  mesh->SetUV(std::vector<glm::vec2>(mesh->vertexCount(), glm::vec2(0.0f)));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

}  // namespace content::vehicles
