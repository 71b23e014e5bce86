#pragma once
// Triangle geometry with editable vertex arrays. Vehicle dents move vertices at run time, so every
// edit bumps a version the GPU side compares with what it uploaded. Winding: seen from the side a
// face is visible from, its triangles run clockwise (numerically cross(b - a, c - a) points out).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  // A copy with its own identity (a new GPU buffer), for per-object edits such as dents.
  std::shared_ptr<Mesh> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // --- Vertex arrays. Setting positions recomputes the bounds; edits through the mutable
  // accessors do not (call RecalculateBounds/RecalculateNormals when done). ---
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  // Empty means white.
  const std::vector<glm::vec4>& colors() const { return colors_; }
  void SetVertices(std::vector<glm::vec3> v);
  void SetNormals(std::vector<glm::vec3> n);
  void SetUV(std::vector<glm::vec2> uv);
  void SetColors(std::vector<glm::vec4> c);
  std::vector<glm::vec3>& mutableVertices();
  std::vector<glm::vec3>& mutableNormals();
  std::vector<glm::vec4>& mutableColors();
  size_t vertexCount() const { return vertices_.size(); }

  // --- Triangles, one index list per sub-mesh (a renderer's material i draws sub-mesh i). ---
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Grows the sub-mesh list as needed; indices past the vertex count are refused (logged).
  bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  std::span<const uint32_t> GetTriangles(int subMesh = 0) const;
  size_t indexCount() const;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Area-weighted face normals per vertex; vertices that are not shared keep hard edges.
  void RecalculateNormals();
  // Empties every array.
  void Clear();
  // For edits made elsewhere (through the mutable accessors this happens already).
  void MarkModified() { ++version_; }

  // Never reused, so a GPU cache keyed by it cannot mistake a new mesh for a freed one.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // --- Generated shapes, centred on the origin, with normals, uvs and bounds. ---
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  // In the XZ plane facing +Y, `size` x `size`, split into `segments` squares per side.
  static std::shared_ptr<Mesh> Plane(float size = 10.0f, int segments = 1);
  // Along Y, `height` tall.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
  // Along Y, `height` tall including both caps.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);

 private:
  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
