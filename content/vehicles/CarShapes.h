#pragma once
// The car shapes and the proportions each is built from. One row per shape: the collider and
// wheels the kit drives, and the shells the body is drawn with.

#include <span>

#include <glm/glm.hpp>

#include "content/vehicles/VehicleMeshes.h"

namespace content::vehicles {

enum class CarShape { Sedan, Hatchback, Suv, Pickup, Sports, Van, Taxi, Police };

struct CarProportions {
  CarShape shape;
  const char* name;
  // What the kit drives: collider box, wheel radius, mass.
  glm::vec3 colliderSize;
  float wheelRadius;
  float mass;
  // Lower body, placed with its centre at `bodyCentre` (car's local space).
  ShellShape body;
  glm::vec3 bodyCentre;
  // Glass-house on top of the body and where its centre sits.
  ShellShape cabin;
  glm::vec3 cabinCentre;
  // An open load bed behind the cabin (pickup): its length, 0 for none.
  float bedLength;
};

// The cabin goes this far into the body so the seam never opens over the body's rounded top.
inline constexpr float kCabinSink = 0.1f;

// Every shape, in the order of the enum.
std::span<const CarProportions> AllCarShapes();
const CarProportions& Proportions(CarShape shape);

}  // namespace content::vehicles
