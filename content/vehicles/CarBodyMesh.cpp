#include "content/vehicles/CarBodyMesh.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content::vehicles {

engine::MeshRenderer* CarBodyMesh::renderer() const {
  return gameObject().GetComponent<engine::MeshRenderer>();
}

std::shared_ptr<engine::Mesh> CarBodyMesh::mesh() const {
  engine::MeshRenderer* r = renderer();
  return r ? r->mesh() : nullptr;
}

int CarBodyMesh::Dent(const glm::vec3& worldPoint, float radius, float depth) {
  engine::MeshRenderer* r = renderer();
  if (!r || !r->mesh() || radius <= 0) {
    engine::Log::Warning("CarBodyMesh: nothing to dent on " + gameObject().name());
    return 0;
  }
  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  const glm::vec3 local = transform().InverseTransformPoint(worldPoint);
  // A dent is given in world metres; the shell may be scaled.
  const float scale = glm::length(glm::vec3(toLocal[0]));
  const float localRadius = radius * scale;
  const float localDepth = depth * scale;

  // Find the vertices first: a glancing test that touches nothing must not cost a copy.
  const auto& vertices = r->mesh()->vertices();
  std::vector<size_t> hit;
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (glm::distance(vertices[i], local) < localRadius) hit.push_back(i);
  }
  if (hit.empty()) return 0;
  if (!ownsMesh_) {
    r->SetMesh(r->mesh()->Clone());
    ownsMesh_ = true;
  }
  engine::Mesh& own = *r->mesh();
  std::vector<glm::vec3>& v = own.mutableVertices();
  const std::vector<glm::vec3>& n = own.normals();
  // One push direction for the whole dent, taken where it lands: the shell's seams carry a vertex
  // per face, and pushing each along its own normal would open cracks along them.
  size_t nearest = hit.front();
  for (size_t i : hit) {
    if (glm::distance(v[i], local) < glm::distance(v[nearest], local)) nearest = i;
  }
  const glm::vec3 inwards = nearest < n.size() ? -n[nearest] : glm::normalize(-v[nearest]);
  for (size_t i : hit) {
    const float t = glm::distance(v[i], local) / localRadius;
    const float falloff = (1 - t * t) * (1 - t * t);
    v[i] += inwards * (localDepth * falloff);
  }
  own.RecalculateNormals();
  own.RecalculateBounds();
  return static_cast<int>(hit.size());
}

}  // namespace content::vehicles
