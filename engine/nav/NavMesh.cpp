/*
 * Forwards each static query to the mesh held by the current NavSystem, looked up afresh on every
 * call so no mesh pointer outlives it here. With no system or no mesh, the result is reset and the
 * answer is false.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
const NavMeshData* CurrentMesh() {
  NavSystem* system = NavSystem::Current();
  return system ? system->navMesh() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) {
    // Overwrites whatever the caller's hit held, so a reused one cannot still show an earlier
    // success.
    hit = NavMeshHit{};
    return false;
  }
  return mesh->SamplePosition(point, maxDistance, hit, areaMask);
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                            NavMeshPath& path) {
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) {
    // Corners from an earlier call go too.
    path.ClearCorners();
    return false;
  }
  return mesh->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavQueryFilter& filter,
                            NavMeshPath& path) {
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) {
    path.ClearCorners();
    return false;
  }
  return mesh->CalculatePath(source, target, filter, path);
}

bool NavMesh::Exists() { return CurrentMesh() != nullptr; }

}  // namespace engine
