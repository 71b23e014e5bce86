#pragma once
// What the builder's pieces share: the shapes made once per city, the palette, and the one way
// every visible, solid part is put into the scene.

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "content/city/CityGenerator.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityPalette.h"
#include "engine/core/GameObject.h"

namespace content::city {

// Tags the game's systems look for on what they hit.
inline constexpr const char* kTagWalkIn = "Environment";     // interior walls and roofs
inline constexpr const char* kTagDamaging = "EnvironmentV";  // street furniture that dents cars
inline constexpr const char* kTagClimb = "FreeClimb";
inline constexpr const char* kTagHelicopter = "Helicopter";

// Lawns and lot surfaces lie this far above the sidewalk they cover, paint as far again above them.
inline constexpr float kLotLift = 0.04f;

// Beyond this many metres a tree or pole is a few dozen pixels tall: fewer sides read the same.
inline constexpr float kFarDetailMetres = 80.0f;

struct CityShapes {
  MeshPtr box, cylinder, sphere, cone;
  // The round ones in fewer sides, drawn from kFarDetailMetres on.
  MeshPtr farCylinder, farSphere, farCone;
  std::array<MeshPtr, kFootprintClasses.size()> storeys;
  MeshPtr blockSlab, roadMarkings, bayMarkings, helipadMarkings, ground, field;
  // Lawns and lot surfaces come in a few sizes; one mesh per size.
  std::map<std::pair<int, int>, MeshPtr> planes;

  const MeshPtr& Plane(glm::vec2 size, float tile);
};

CityShapes MakeShapes(const CityLayout& layout);

struct CityParts {
  const CityLayout& layout;
  const CityPalette& palette;
  CityShapes& shapes;
  // Where the street lamps' heads hang, in the world, as they are built (the night lights them).
  std::vector<glm::vec3> lampHeads;

  float ground() const { return layout.sidewalkHeight; }  // top of the raised blocks
};

// A drawn part under `parent`, at a local position, turned about Y and scaled.
engine::GameObject* Part(const char* name, engine::GameObject* parent, const MeshPtr& mesh,
                         const MaterialPtr& material, glm::vec3 position, glm::vec3 scale = glm::vec3(1),
                         float yawDegrees = 0);
// Part with a box collider filling its (unit) shape: for scaled unit boxes.
engine::GameObject* SolidPart(const char* name, engine::GameObject* parent, const MeshPtr& mesh,
                              const MaterialPtr& material, glm::vec3 position, glm::vec3 scale,
                              float yawDegrees = 0);
// A bare object: the root of a group or a prop.
engine::GameObject* Node(const char* name, engine::GameObject* parent, glm::vec3 position,
                         float yawDegrees = 0);
void AddBoxCollider(engine::GameObject* go, glm::vec3 centre, glm::vec3 size);
// A walkable surface `top` above the object, `size` across. Its box reaches a metre under the
// street: the navigation build seals floors lying close above a downward face, which would
// otherwise take the top of a thin slab for the floor under its own bottom.
void AddFloorCollider(engine::GameObject* go, glm::vec2 size, float top);

glm::vec3 OnGround(glm::vec2 p, float y);

// Street furniture, trees, bays, parked cars and the helicopter pad.
void BuildProp(const Prop& prop, engine::GameObject* parent, CityParts& parts);

}  // namespace content::city
