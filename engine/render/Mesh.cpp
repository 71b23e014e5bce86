/*
 * Stores vertex arrays and an index list per sub-mesh, checks indices as they come in, and derives
 * bounds and normals from the stored data. Setters replace a whole array and raise the version,
 * while the mutable accessors raise it as they hand out their reference. Positions have to be set
 * before triangles, because indices are checked against the current vertex count.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Counts from 1, which leaves 0 free for MeshRenderer to mean no mesh. The atomic keeps ids
// distinct when meshes are built on several threads.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) { subMeshes_.emplace_back(); }
Mesh::Mesh(std::string name) : Mesh() { name_ = std::move(name); }

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>(name_);
  copy->vertices_ = vertices_;
  copy->normals_ = normals_;
  copy->uv_ = uv_;
  copy->colors_ = colors_;
  copy->subMeshes_ = subMeshes_;
  copy->bounds_ = bounds_;
  return copy;
}

void Mesh::SetVertices(std::vector<glm::vec3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  ++version_;
}
void Mesh::SetNormals(std::vector<glm::vec3> n) {
  normals_ = std::move(n);
  ++version_;
}
void Mesh::SetUV(std::vector<glm::vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}
void Mesh::SetColors(std::vector<glm::vec4> c) {
  colors_ = std::move(c);
  ++version_;
}
std::vector<glm::vec3>& Mesh::mutableVertices() {
  // The version rises before the caller writes, so writing later through a kept reference needs
  // MarkModified.
  ++version_;
  return vertices_;
}
std::vector<glm::vec3>& Mesh::mutableNormals() {
  ++version_;
  return normals_;
}
std::vector<glm::vec4>& Mesh::mutableColors() {
  ++version_;
  return colors_;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0) {
    Log::Error("mesh {}: sub-mesh {} does not exist", name_, subMesh);
    return false;
  }
  if (indices.size() % 3 != 0) {
    Log::Error("mesh {}: {} indices do not make whole triangles", name_, indices.size());
    return false;
  }
  const auto bad =
      std::find_if(indices.begin(), indices.end(), [n = vertices_.size()](uint32_t i) { return i >= n; });
  if (bad != indices.end()) {
    Log::Error("mesh {}: index {} is past its {} vertices", name_, *bad, vertices_.size());
    return false;
  }
  // The checks above come first, so a refused list leaves the mesh unchanged. Setting sub-mesh 2
  // on a new mesh grows the list from 1 to 3 and leaves sub-mesh 1 empty.
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  ++version_;
  return true;
}

std::span<const uint32_t> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size()) return {};
  return subMeshes_[static_cast<size_t>(subMesh)];
}

size_t Mesh::indexCount() const {
  size_t n = 0;
  for (const auto& s : subMeshes_) n += s.size();
  return n;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, since starting at zero would pull the origin into the box.
  glm::vec3 lo = vertices_.front(), hi = vertices_.front();
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
  for (const auto& tris : subMeshes_) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const glm::vec3& a = vertices_[tris[i]];
      const glm::vec3& b = vertices_[tris[i + 1]];
      const glm::vec3& c = vertices_[tris[i + 2]];
      // Unnormalised: larger faces weigh more.
      const glm::vec3 face = glm::cross(b - a, c - a);
      n[tris[i]] += face;
      n[tris[i + 1]] += face;
      n[tris[i + 2]] += face;
    }
  }
  // A vertex shared by a face of area 2 along +Y and one of area 0.5 along +X sums to (1, 4, 0),
  // which becomes about (0.24, 0.97, 0). Unused vertices, and those whose faces cancel out, point
  // up instead of dividing by zero.
  for (glm::vec3& v : n) {
    const float len = glm::length(v);
    v = len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(n);
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
