#pragma once
// One drawn part of a vehicle model: a child object with a mesh and its shared materials.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/vehicles/VehicleMaterials.h"
#include "content/vehicles/VehicleMeshes.h"

namespace engine {
class GameObject;
}

namespace content::vehicles {

engine::GameObject* Part(engine::GameObject* parent, const char* name, const MeshPtr& mesh,
                         std::vector<MaterialPtr> materials, const glm::vec3& local = glm::vec3(0.0f));

}  // namespace content::vehicles
