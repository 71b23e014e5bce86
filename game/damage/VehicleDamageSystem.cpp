/*
 * Awake finds the car's components and may claim the shared slot; Start then picks the meshes and
 * snapshots them, which has to happen before the first dent. A collision is reduced to a world
 * point and a force from 0 to 1, and OnMeshForce takes these through the MeshForce functions mesh
 * by mesh. `meshfilters`, `originalMeshData`, `originalMeshes_` and `ownCopies_` are parallel: one
 * index means the same mesh in all four, so a change to the list needs a new snapshot. Repair
 * walks the same indexes to undo the dents.
 */
#include "game/damage/VehicleDamageSystem.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/damage/MeshForce.h"
#include "kit/character/Health.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/CarController.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<VehicleDamageSystem>;

// Health as a player reads it: "95", "-2", "97.5".
std::string HealthText(float health) {
  std::ostringstream out;
  // Stream output drops trailing zeros, where std::to_string would give "95.000000".
  out << health;
  return out.str();
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

}  // namespace

VehicleDamageSystem* VehicleDamageSystem::Instance() { return Slot::Get(); }

void VehicleDamageSystem::Awake() {
  VHController = GetComponent<kit::Health>();
  vehicleController = GetComponent<kit::CarController>();
  // The newest car's system answers the repair button, unless the player already sits in another
  // (free play parks cars around the one the player starts in).
  const VehicleDamageSystem* held = Slot::Get();
  const bool heldIsDriven =
      held && held->vehicleController && held->vehicleController->driveMode() == kit::DriveMode::Player;
  const bool mineIsDriven = vehicleController && vehicleController->driveMode() == kit::DriveMode::Player;
  if (!heldIsDriven || mineIsDriven) Slot::ClaimLast(this);
  carComponents = GetComponent<kit::CarComponents>();
}

void VehicleDamageSystem::Start() {
  meshfilters.clear();
  if (!MeshList.empty()) {
    meshfilters = MeshList;
  } else {
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>())
      meshfilters.emplace_back(r);
  }
  // Squared once here for the distance tests; a later change to `demolutionRange` has no effect
  // until this is worked out again.
  sqrDemRange = demolutionRange * demolutionRange;
  LoadOriginalMeshData();
}

void VehicleDamageSystem::LoadOriginalMeshData() {
  originalMeshData.clear();
  originalMeshes_.clear();
  ownCopies_.assign(meshfilters.size(), false);
  for (i = 0; i < static_cast<int>(meshfilters.size()); ++i) {
    engine::MeshRenderer* r = meshfilters[static_cast<size_t>(i)].get();
    std::shared_ptr<engine::Mesh> mesh = r ? r->mesh() : nullptr;
    // A missing renderer or mesh still gets an empty entry, which keeps the indexes in step.
    originalMeshData.push_back(mesh ? mesh->vertices() : std::vector<glm::vec3>{});
    originalMeshes_.push_back(std::move(mesh));
  }
}

bool VehicleDamageSystem::ownsMesh(size_t index) const {
  // An index past the end, or a call before the snapshot, answers false.
  return index < ownCopies_.size() && ownCopies_[index];
}

void VehicleDamageSystem::OnCollisionEnter(const engine::Collision& collision) {
  kit::CarController* car = vehicleController.get();
  // The health loss has its own conditions; the dent below happens at any speed and against any
  // tag.
  if (car && car->speed() > 10 && collision.collider && collision.gameObject().CompareTag("EnvironmentV"))
    TakeEnvironmentHit();

  if (collision.contacts.empty()) return;
  glm::vec3 v = collision.relativeVelocity;
  // Damps the vertical part so that landings and bumps dent far less than driving into something.
  v.y *= YforceDamp;
  const engine::ContactPoint& contact = collision.contacts.front();
  const glm::vec3 toCar = NormalizedOrZero(transform().position() - contact.point);
  // Only the part of the impact facing the car's centre counts: 25 units per second with the
  // normal pointing straight at the centre gives 25 / 50 = 0.5 at the default strength. A normal
  // facing away gives a negative value, which clamps to 0 and dents nothing.
  const float force =
      std::clamp(glm::length(v) * glm::dot(contact.normal, toCar) / maxCollisionStrength, 0.0f, 1.0f);
  OnMeshForce(contact.point, force);
}

void VehicleDamageSystem::TakeEnvironmentHit() {
  kit::Health* health = VHController.get();
  if (!health) {
    engine::Log::Warning("VehicleDamageSystem: no health on " + gameObject().name());
    return;
  }
  // The test comes before the subtraction, so a health of 3 asks for -2, while a car already at
  // zero or below loses no more.
  if (health->currentHealth() > 0) health->SetCurrentHealth(health->currentHealth() - 5);
  engine::Log::Error("Health is " + HealthText(health->currentHealth()));
  // Reads the health back, so the car is told the value Health actually holds.
  if (kit::CarController* car = vehicleController.get()) car->ReportHealth(health->currentHealth());
}

size_t VehicleDamageSystem::OnMeshForce(const glm::vec4& originPosAndForce) {
  return OnMeshForce(glm::vec3(originPosAndForce), originPosAndForce.w);
}

size_t VehicleDamageSystem::OnMeshForce(const glm::vec3& originPos, float force) {
  force = std::clamp(force, 0.0f, 1.0f);
  if (force <= 0) return 0;
  const engine::Transform& car = transform();
  damage::DentPose pose;
  pose.carScale = car.localScale();
  pose.carPosition = car.position();
  pose.carRotation = car.rotation();
  const damage::DentShape shape{sqrDemRange, maxMoveDelta, impactDirManipulator};
  size_t moved = 0;
  for (size_t k = 0; k < meshfilters.size(); ++k) {
    engine::MeshRenderer* r = meshfilters[k].get();
    if (!r || !r->mesh()) continue;
    // Car values are shared by all meshes, but position and rotation belong to each renderer and
    // must be set before the impact point is converted.
    pose.meshPosition = r->transform().position();
    pose.meshRotation = r->transform().rotation();
    const glm::vec3 local = damage::ImpactInMeshSpace(pose, originPos);
    const engine::Mesh& seen = *r->mesh();
    if (!damage::BoundsInReach(seen.bounds(), pose, local, sqrDemRange)) continue;
    const size_t first = damage::FirstInReach(seen.vertices(), pose.carScale, local, sqrDemRange);
    if (first == damage::kNoVertex) continue;
    // The copy is made only once a vertex is known to be in reach, and before any write; writing
    // first would dent every car that draws the shared mesh.
    if (k < ownCopies_.size() && !ownCopies_[k]) {
      r->SetMesh(r->mesh()->Clone());
      ownCopies_[k] = true;
    }
    // Fetched again because SetMesh may just have swapped the mesh; `first` still fits, as the
    // clone starts with the same vertices.
    engine::Mesh& own = *r->mesh();
    moved += damage::ApplyDent(own.mutableVertices(), first, pose, originPos, shape, force);
    // The next impact's box test reads these bounds, so they must cover vertices that moved
    // outside the old box.
    own.RecalculateBounds();
  }
  return moved;
}

void VehicleDamageSystem::Repair() {
  for (i = 0; i < static_cast<int>(meshfilters.size()); ++i) {
    const size_t k = static_cast<size_t>(i);
    engine::MeshRenderer* r = meshfilters[k].get();
    if (r && k < originalMeshes_.size()) {
      if (ownsMesh(k) && originalMeshes_[k]) {
        // The shared mesh was never written: it is the undamaged shape with its own normals.
        r->SetMesh(originalMeshes_[k]);
        // Cleared so that the next dent clones again instead of writing to the shared mesh.
        ownCopies_[k] = false;
      } else if (r->mesh() && r->mesh()->vertices() != originalMeshData[k]) {
        // Dented by something else after the snapshot.
        r->mesh()->SetVertices(originalMeshData[k]);
        // The snapshot holds positions only, so normals and bounds have to be derived again from
        // them.
        r->mesh()->RecalculateNormals();
        r->mesh()->RecalculateBounds();
      }
    }
    if (kit::Health* health = VHController.get()) health->SetCurrentHealth(100);
    if (kit::CarComponents* effects = carComponents.get()) {
      if (effects->fire) effects->fire->SetActive(false);
      if (effects->smoke) effects->smoke->SetActive(false);
    }
    engine::Log::Error("set");
  }
}

}  // namespace game
