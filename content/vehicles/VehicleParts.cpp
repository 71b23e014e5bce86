/*
 * Creates a named child under parent, which must not be null, sets its local offset and gives it a
 * mesh renderer; the materials vector is moved along, and the new object is returned.
 */
#include "content/vehicles/VehicleParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace content::vehicles {

engine::GameObject* Part(engine::GameObject* parent, const char* name, const MeshPtr& mesh,
                         std::vector<MaterialPtr> materials, const glm::vec3& local) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
  go->transform().SetLocalPosition(local);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetMesh(mesh);
  r->SetSharedMaterials(std::move(materials));
  return go;
}

}  // namespace content::vehicles
