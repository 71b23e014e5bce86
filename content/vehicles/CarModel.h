#pragma once
// Drivable cars with their looks: the kit's car (collider, controller, wheel transforms) dressed
// with a body, a cabin with windows, bumpers, lamps and four wheels that spin and steer with the
// kit's wheels. The paint comes from a seed.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "content/vehicles/CarShapes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/vehicles/VehicleBuilders.h"

namespace content::vehicles {

class CarBodyMesh;
struct CarShapeMeshes;

// On the root of every model car: what it is and the parts it shares with its kind.
class CarModel : public engine::Behaviour {
 public:
  CarShape shape = CarShape::Sedan;
  glm::vec4 paint{1.0f};
  engine::Ref<CarBodyMesh> body;
  // Keeps the shape's shared meshes alive while any car of the shape is.
  std::shared_ptr<const CarShapeMeshes> parts;
};

// Collider, wheel radius and mass come from the shape; name, place, parent and tuning from
// `build`.
engine::GameObject* MakeCarModel(CarShape shape, uint32_t seed, kit::CarBuild build = {});

// Where a wheel of `proportions` sits at rest under the car's own weight, in the car's space.
glm::vec3 WheelRestPosition(const CarProportions& proportions, bool front, bool left);

}  // namespace content::vehicles

namespace content {
using vehicles::CarShape;
using vehicles::MakeCarModel;
}  // namespace content
