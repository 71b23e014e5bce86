#pragma once
// Dents a car's meshes where it hits something, in proportion to the impact, and takes health off
// the car when it is driven into the environment at speed. Every car of a kind draws the kind's
// shared meshes until its first dent; then the dented mesh is copied for this car alone, and a
// repair hands the shared mesh back so the car batches with its kind again.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace kit {
class CarComponents;
class CarController;
class Health;
}  // namespace kit

namespace game {

class VehicleDamageSystem : public engine::Behaviour {
 public:
  // The damage system of the most recently created car.
  static VehicleDamageSystem* Instance();

  engine::Ref<kit::Health> VHController;
  engine::Ref<kit::CarController> vehicleController;
  engine::Ref<kit::CarComponents> carComponents;
  float maxMoveDelta = 1;
  float maxCollisionStrength = 50;
  float YforceDamp = 0.1f;
  float demolutionRange = 0.5f;
  float impactDirManipulator = 0;
  // Empty: every mesh under the car.
  std::vector<engine::Ref<engine::MeshRenderer>> MeshList;
  std::vector<engine::Ref<engine::MeshRenderer>> meshfilters;
  float sqrDemRange = 0;
  std::vector<std::vector<glm::vec3>> originalMeshData;
  int i = 0;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Back to the undamaged shape, full health, no smoke or fire.
  void Repair();
  // Dents around a world point; force is clamped to [0, 1]. Returns how many vertices moved.
  size_t OnMeshForce(const glm::vec3& originPos, float force);
  // x, y, z: the point; w: the force.
  size_t OnMeshForce(const glm::vec4& originPosAndForce);
  // Snapshots the vertices of every mesh in `meshfilters` (the car must be undamaged).
  void LoadOriginalMeshData();

  // True once this car draws a copy of its own for mesh `index` of `meshfilters`.
  bool ownsMesh(size_t index) const;

 private:
  // What each entry of `meshfilters` drew at the snapshot: the mesh shared with the car's kind.
  std::vector<std::shared_ptr<engine::Mesh>> originalMeshes_;
  std::vector<bool> ownCopies_;
  void TakeEnvironmentHit();
};

}  // namespace game
