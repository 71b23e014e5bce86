/*
 * Gathers the scene's solid, non-moving colliders into one triangle list and holds the helpers
 * that colliders build their triangles with. The collecting function walks the scene and each
 * accepted collider appends its own part. Appending never disturbs earlier entries, because new
 * indices are shifted by the vertex count found on entry.
 */
#include "engine/physics/StaticGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {
namespace detail {

namespace {
// A mirroring frame turns the winding inside out; swapping two corners turns it back.
bool Mirrors(const glm::mat4& frame) { return glm::determinant(glm::mat3(frame)) < 0; }
}  // namespace

void AppendCube(const glm::mat4& frame, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
  const bool mirrored = Mirrors(frame);
  // Each face gets its own four vertices, so a cube adds 24 vertices and 36 indices.
  for (int axis = 0; axis < 3; ++axis) {
    // With (u, v) the next two axes in cyclic order, u × v = +axis: walking the face's corners
    // (-,-) (+,-) (+,+) (-,+) in the (u, v) plane winds it outward on the + side.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float side : {1.0f, -1.0f}) {
      const float su[4] = {-1, 1, 1, -1};
      const float sv[4] = {-1, -1, 1, 1};
      const int base = static_cast<int>(vertices.size());
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[axis] = side;
        p[u] = su[k];
        p[v] = sv[k];
        vertices.push_back(glm::vec3(frame * glm::vec4(p, 1.0f)));
      }
      // The corner walk faces outward only on the + side of an unmirrored frame. The - side and
      // mirroring each reverse it, and together they cancel out. When flipped, the triangles
      // become (0, 2, 1) and (0, 3, 2).
      const bool flip = (side < 0) != mirrored;
      const int quad[6] = {0, 1, 2, 0, 2, 3};
      for (int t = 0; t < 6; t += 3) {
        indices.push_back(base + quad[t]);
        indices.push_back(base + quad[flip ? t + 2 : t + 1]);
        indices.push_back(base + quad[flip ? t + 1 : t + 2]);
      }
    }
  }
}

void AppendMesh(const glm::mat4& frame, const std::vector<glm::vec3>& meshVertices,
                const std::vector<int>& meshIndices, std::vector<glm::vec3>& vertices,
                std::vector<int>& indices) {
  const bool mirrored = Mirrors(frame);
  const int base = static_cast<int>(vertices.size());
  for (const glm::vec3& p : meshVertices) vertices.push_back(glm::vec3(frame * glm::vec4(p, 1.0f)));
  // Incomplete triples at the end are dropped: 7 indices give two triangles. Adding to t instead
  // of subtracting from the size keeps an empty list from wrapping around.
  for (size_t t = 0; t + 2 < meshIndices.size(); t += 3) {
    indices.push_back(base + meshIndices[t]);
    indices.push_back(base + meshIndices[mirrored ? t + 2 : t + 1]);
    indices.push_back(base + meshIndices[mirrored ? t + 1 : t + 2]);
  }
}

}  // namespace detail

namespace {

// The body a collider would belong to: the nearest enabled one up the hierarchy.
const Rigidbody* LiveBodyOf(const Collider& c) {
  // The search starts at the collider's own object. A disabled body does not end it, so a collider
  // beneath one can still belong to a body higher up.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* body = dynamic_cast<const Rigidbody*>(component.get());
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

}  // namespace

void Physics::CollectStaticGeometry(std::vector<glm::vec3>& vertices, std::vector<int>& indices,
                                    int layerMask) {
  vertices.clear();
  indices.clear();
  for (const Collider* c : GameObject::FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
    if (!LayerMask::Contains(layerMask, c->gameObject().layer())) continue;
    const Rigidbody* body = LiveBodyOf(*c);
    // Dynamic bodies move under the simulation, so their colliders would leave stale triangles
    // behind.
    if (body && !body->isKinematic()) continue;
    detail::PhysicsInternals::AppendTriangles(*c, c->transform().localToWorldMatrix(), vertices, indices);
  }
}

}  // namespace engine

namespace engine::detail {

FrameAxes AxesOf(const glm::mat4& frame) {
  FrameAxes out;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 column(frame[i]);
    out.scale[i] = glm::length(column);
    // An axis scaled to zero stays a zero vector, since dividing would give NaN. Lengths lose the
    // sign of a mirrored scale, but the axes keep it, so a box built from them still shows up as
    // mirrored.
    out.axis[i] = out.scale[i] > 0 ? column / out.scale[i] : glm::vec3(0.0f);
  }
  return out;
}

glm::mat4 BoxFrame(const FrameAxes& axes, const glm::vec3& halfExtents, const glm::vec3& center) {
  glm::mat4 m(1.0f);
  // The unit cube spans -1 to 1, so each column is a half extent: 0.5 gives a box 1 wide.
  for (int i = 0; i < 3; ++i) m[i] = glm::vec4(axes.axis[i] * halfExtents[i], 0.0f);
  m[3] = glm::vec4(center, 1.0f);
  return m;
}

}  // namespace engine::detail
