#include "content/city/CityMeshes.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace content::city {
namespace {

constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.93f, 1};
constexpr glm::vec4 kYellow{0.98f, 0.80f, 0.22f, 1};
constexpr float kPaintLift = 0.03f;  // above the surface it is painted on, clear of depth fighting far off

class MeshBuilder {
 public:
  // A quad with its own vertices (hard edges), wound so it faces `normal`.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec2 ua, glm::vec2 ub,
            glm::vec2 uc, glm::vec2 ud, glm::vec4 colour = glm::vec4(1)) {
    const auto base = static_cast<uint32_t>(pos_.size());
    for (const auto& [p, t] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}, std::pair{d, ud}}) {
      pos_.push_back(p);
      nrm_.push_back(normal);
      uv_.push_back(t);
      col_.push_back(colour);
    }
    // The engine's meshes face where cross(b - a, c - a) points.
    const bool asGiven = glm::dot(glm::cross(b - a, c - a), normal) > 0;
    const uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    for (uint32_t i : order[asGiven ? 0 : 1]) idx_.push_back(base + i);
  }
  // A flat rectangle on y = `y`, from `lo` to `hi` in x and z, facing up.
  void Flat(glm::vec2 lo, glm::vec2 hi, float y, glm::vec4 colour, float tile = 1.0f) {
    Quad({lo.x, y, lo.y}, {hi.x, y, lo.y}, {hi.x, y, hi.y}, {lo.x, y, hi.y}, {0, 1, 0},
         glm::vec2{lo.x, lo.y} / tile, glm::vec2{hi.x, lo.y} / tile, glm::vec2{hi.x, hi.y} / tile,
         glm::vec2{lo.x, hi.y} / tile, colour);
  }
  MeshPtr Build(const char* name) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(std::move(pos_));
    mesh->SetNormals(std::move(nrm_));
    mesh->SetUV(std::move(uv_));
    mesh->SetColors(std::move(col_));
    mesh->SetTriangles(std::move(idx_));
    return mesh;
  }

 private:
  std::vector<glm::vec3> pos_;
  std::vector<glm::vec3> nrm_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> col_;
  std::vector<uint32_t> idx_;
};

// Four vertical walls around a rectangle; u along each wall starts at its left corner.
void Walls(MeshBuilder& m, glm::vec2 size, float y0, float y1, float uTile, float u0, float v0, float v1,
           glm::vec4 colour) {
  const glm::vec2 h = size * 0.5f;
  struct Wall {
    glm::vec2 left, right;
    glm::vec3 normal;
  };
  const Wall walls[] = {{{-h.x, -h.y}, {h.x, -h.y}, {0, 0, -1}},
                        {{h.x, -h.y}, {h.x, h.y}, {1, 0, 0}},
                        {{h.x, h.y}, {-h.x, h.y}, {0, 0, 1}},
                        {{-h.x, h.y}, {-h.x, -h.y}, {-1, 0, 0}}};
  for (const Wall& w : walls) {
    const float u1 = u0 + glm::distance(w.left, w.right) / uTile;
    // Seen from outside, `right` is on the viewer's left: u grows left to right as on a picture.
    m.Quad({w.right.x, y0, w.right.y}, {w.left.x, y0, w.left.y}, {w.left.x, y1, w.left.y},
           {w.right.x, y1, w.right.y}, w.normal, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, colour);
  }
}

void Strip(MeshBuilder& m, glm::vec2 a, glm::vec2 b, float halfWidth, glm::vec4 colour,
           float y = kPaintLift) {
  const glm::vec2 d = glm::normalize(b - a);
  const glm::vec2 n{-d.y, d.x};
  const glm::vec2 p0 = a - n * halfWidth, p1 = b - n * halfWidth, p2 = b + n * halfWidth,
                  p3 = a + n * halfWidth;
  m.Quad({p0.x, y, p0.y}, {p1.x, y, p1.y}, {p2.x, y, p2.y}, {p3.x, y, p3.y}, {0, 1, 0}, {0, 0}, {1, 0},
         {1, 1}, {0, 1}, colour);
}

void Dashes(MeshBuilder& m, float x0, float x1, float z, float dash, float gap, float halfWidth,
            glm::vec4 colour) {
  for (float x = x0 + gap * 0.5f; x + dash <= x1; x += dash + gap)
    Strip(m, {x, z}, {x + dash, z}, halfWidth, colour);
}

}  // namespace

MeshPtr StoreyMesh(glm::vec2 size, float height, float bayTile) {
  MeshBuilder m;
  Walls(m, size, 0, height, bayTile, 0, 0, 1, glm::vec4(1));
  return m.Build("Storey");
}

MeshPtr SlabMesh(glm::vec2 size, float height, float tile, glm::vec4 sideColour) {
  MeshBuilder m;
  m.Flat(-size * 0.5f, size * 0.5f, height, glm::vec4(1), tile);
  // The sides are the kerb: u and v stay on one texel inside a paving slab, the colour does the rest.
  Walls(m, size, 0, height, 1e6f, 0.25f, 0.25f, 0.25f, sideColour);
  return m.Build("Slab");
}

MeshPtr PlaneMesh(glm::vec2 size, float tile) {
  MeshBuilder m;
  m.Flat(-size * 0.5f, size * 0.5f, 0, glm::vec4(1), tile);
  return m.Build("Plane");
}

MeshPtr RoadMarkingsMesh(float length, float width, int lanesPerDirection, float laneWidth) {
  MeshBuilder m;
  const float hl = length * 0.5f, hw = width * 0.5f;
  const float crossing = 3.0f;  // depth of the zebra
  const float x0 = -hl + crossing + 1.2f, x1 = hl - crossing - 1.2f;
  // Edge lines, solid, a little inside the kerb.
  for (const float z : {-hw + 0.35f, hw - 0.35f}) Strip(m, {x0, z}, {x1, z}, 0.08f, kWhite);
  Dashes(m, x0, x1, 0, 3.0f, 3.0f, 0.09f, kYellow);
  for (int k = 1; k < lanesPerDirection; ++k) {
    const float z = laneWidth * static_cast<float>(k);
    Dashes(m, x0, x1, z, 2.0f, 4.0f, 0.07f, kWhite);
    Dashes(m, x0, x1, -z, 2.0f, 4.0f, 0.07f, kWhite);
  }
  // Zebra crossings at both ends, and the stop line each way's traffic halts at.
  for (const float end : {-1.0f, 1.0f}) {
    const float xa = end * (hl - 0.3f), xb = end * (hl - 0.3f - crossing);
    for (float z = -hw + 0.9f; z + 0.5f < hw - 0.6f; z += 1.1f)
      Strip(m, {std::min(xa, xb), z + 0.25f}, {std::max(xa, xb), z + 0.25f}, 0.25f, kWhite);
    const float stop = end * (hl - crossing - 0.8f);
    // Traffic heading towards this end keeps to the right: -Z heading +X, +Z heading -X.
    const float zFrom = end > 0 ? -hw + 0.35f : 0.0f, zTo = end > 0 ? 0.0f : hw - 0.35f;
    Strip(m, {stop, zFrom}, {stop, zTo}, 0.2f, kWhite);
  }
  return m.Build("RoadMarkings");
}

MeshPtr BayMarkingsMesh(float width, float depth) {
  MeshBuilder m;
  const float hw = width * 0.5f, hd = depth * 0.5f;
  Strip(m, {-hw, -hd}, {-hw, hd}, 0.06f, kWhite);
  Strip(m, {hw, -hd}, {hw, hd}, 0.06f, kWhite);
  Strip(m, {-hw, -hd}, {hw, -hd}, 0.06f, kWhite);
  return m.Build("BayMarkings");
}

MeshPtr HelipadMarkingsMesh(float radius) {
  MeshBuilder m;
  constexpr int kSides = 32;
  const float r0 = radius * 0.78f, r1 = radius * 0.86f;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
    const glm::vec3 p0{std::cos(a0) * r0, kPaintLift, std::sin(a0) * r0},
        p1{std::cos(a1) * r0, kPaintLift, std::sin(a1) * r0};
    const glm::vec3 q0{std::cos(a0) * r1, kPaintLift, std::sin(a0) * r1},
        q1{std::cos(a1) * r1, kPaintLift, std::sin(a1) * r1};
    m.Quad(p0, p1, q1, q0, {0, 1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, kYellow);
  }
  const float s = radius * 0.4f;
  Strip(m, {-s * 0.6f, -s}, {-s * 0.6f, s}, s * 0.14f, kWhite);
  Strip(m, {s * 0.6f, -s}, {s * 0.6f, s}, s * 0.14f, kWhite);
  Strip(m, {-s * 0.6f, 0}, {s * 0.6f, 0}, s * 0.12f, kWhite);
  return m.Build("HelipadMarkings");
}

MeshPtr ConeMesh(int segments) {
  MeshBuilder m;
  const glm::vec3 apex{0, 1, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 p0{std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f},
        p1{std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f};
    // Flat faces: one normal per side, tilted up by the slope.
    const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, apex - p0));
    const glm::vec3 out = glm::dot(n, p0 + p1) > 0 ? n : -n;
    m.Quad(p0, p1, apex, apex, out, {0, 0}, {1, 0}, {0.5f, 1}, {0.5f, 1});
    m.Quad(p0, p1, glm::vec3{0}, glm::vec3{0}, {0, -1, 0}, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0.5f, 0.5f});
  }
  return m.Build("Cone");
}

}  // namespace content::city
