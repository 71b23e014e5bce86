/*
 * Makes the meshes a city shares and puts objects into the scene with them. MakeShapes builds the
 * fixed shapes up front, while flat surfaces are made on first request and kept by size. Node
 * creates and places an object, Part adds a renderer to it, and SolidPart adds a collider on top,
 * so a change to Node reaches all three.
 */
#include "content/city/CityParts.h"

#include <cmath>

#include "content/city/CityTextures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content::city {

// A size of 12.34 by 5 with tile 4 gives the key {123040, 50}. The first size asked for shapes the
// mesh that later near-equal sizes receive. The tile takes the last three digits, so it must stay
// below 100 to keep clear of the width. The returned reference stays valid as more planes are
// added, since map entries do not move.
const MeshPtr& CityShapes::Plane(glm::vec2 size, float tile) {
  // Keyed by decimetres and the tile, so near-equal sizes from float sums share one mesh.
  const std::pair key{static_cast<int>(std::lround(size.x * 10)) * 1000 + static_cast<int>(tile * 10),
                      static_cast<int>(std::lround(size.y * 10))};
  MeshPtr& slot = planes[key];
  if (!slot) slot = PlaneMesh(size, tile);
  return slot;
}

CityShapes MakeShapes(const CityLayout& layout) {
  CityShapes s;
  s.box = engine::Mesh::Box();
  s.cylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 8);
  s.sphere = engine::Mesh::Sphere(0.5f, 7);
  s.cone = ConeMesh(7);
  s.farCylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 5);
  s.farSphere = engine::Mesh::Sphere(0.5f, 5);
  s.farCone = ConeMesh(5);
  const float bayTile = 4.0f * kBaysPerFacadeTile;
  // Storey meshes share their index with kFootprintClasses, so a footprint class number picks its
  // mesh directly.
  for (size_t i = 0; i < kFootprintClasses.size(); ++i)
    s.storeys[i] = StoreyMesh(kFootprintClasses[i], layout.storeyHeight, bayTile);
  const float block = layout.params.blockSize;
  s.blockSlab = SlabMesh({block, block}, layout.sidewalkHeight, kPavingTile, {0.86f, 0.84f, 0.80f, 1});
  s.roadMarkings = RoadMarkingsMesh(layout.params.blockSize, layout.roadWidth,
                                    layout.params.lanesPerDirection, layout.params.laneWidth);
  s.bayMarkings = BayMarkingsMesh(2.6f, 5.0f);
  s.helipadMarkings = HelipadMarkingsMesh(8.0f);
  s.ground = PlaneMesh(layout.bounds.size(), kAsphaltTile);
  // Both planes are centred on their origin, so 800 more on each axis makes the field reach 400
  // beyond the ground on every side.
  s.field = PlaneMesh(layout.bounds.size() + 800.0f, kLawnTile * 2);
  return s;
}

// Without a parent the object becomes a root and `position` is its world position.
engine::GameObject* Node(const char* name, engine::GameObject* parent, glm::vec3 position, float yawDegrees) {
  engine::GameObject* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  go->transform().SetLocalPosition(position);
  if (yawDegrees != 0) go->transform().SetLocalEulerAngles({0, yawDegrees, 0});
  return go;
}

engine::GameObject* Part(const char* name, engine::GameObject* parent, const MeshPtr& mesh,
                         const MaterialPtr& material, glm::vec3 position, glm::vec3 scale, float yawDegrees) {
  engine::GameObject* go = Node(name, parent, position, yawDegrees);
  if (scale != glm::vec3(1)) go->transform().SetLocalScale(scale);
  go->AddComponent<engine::MeshRenderer>(mesh, material);
  return go;
}

engine::GameObject* SolidPart(const char* name, engine::GameObject* parent, const MeshPtr& mesh,
                              const MaterialPtr& material, glm::vec3 position, glm::vec3 scale,
                              float yawDegrees) {
  engine::GameObject* go = Part(name, parent, mesh, material, position, scale, yawDegrees);
  go->AddComponent<engine::BoxCollider>();
  return go;
}

void AddBoxCollider(engine::GameObject* go, glm::vec3 centre, glm::vec3 size) {
  auto* c = go->AddComponent<engine::BoxCollider>();
  c->SetCenter(centre);
  c->SetSize(size);
}

// Reads the object's world height, so place the object and its parents before calling. For an
// object at y = 0.2 with `top` 0, the bottom is -1.2 locally, which is -1 in the world, and the
// box is 1.2 tall, centred at -0.6.
void AddFloorCollider(engine::GameObject* go, glm::vec2 size, float top) {
  const float bottom = -go->transform().position().y - 1.0f;
  AddBoxCollider(go, {0, (top + bottom) * 0.5f, 0}, {size.x, top - bottom, size.y});
}

// The second plan coordinate becomes world z, not y.
glm::vec3 OnGround(glm::vec2 p, float y) { return {p.x, y, p.y}; }

}  // namespace content::city
