#pragma once
// A built, tiled navigation mesh with its own query object. Build it from NavGeometry; hand it to
// the NavSystem to make it the scene's mesh, or query it directly in tools and tests.

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMeshData {
 public:
  // Null (and logged) when nothing walkable came out of the geometry or the settings are unusable.
  static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry,
                                            const NavBuildSettings& settings = {});
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Rebuilds every tile the box touches from new geometry (e.g. after a building appeared). The
  // tile grid stays that of the first build; geometry beyond it is ignored. Agents on a replaced
  // tile re-find their polygons on the next crowd update. Returns the number of tiles rebuilt.
  int RebuildTiles(const NavGeometry& geometry, const NavBounds& region);

  // Nearest mesh point within maxDistance (a sphere) of `point`.
  bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                      int areaMask = kNavAllAreas) const;
  bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                      const NavQueryFilter& filter) const;
  // Corner points from source to target; both ends snap to the mesh within kNavQueryExtents.
  bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path) const;
  bool CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavQueryFilter& filter,
                     NavMeshPath& path) const;

  // The mesh to a file and back (NavMeshCache.cpp). Load gives null, with a log line, for a file
  // that is missing, of another version, cut short or damaged: the caller builds instead.
  bool Save(const std::filesystem::path& file) const;
  static std::unique_ptr<NavMeshData> Load(const std::filesystem::path& file);

  const NavBuildSettings& settings() const { return settings_; }
  const NavBounds& bounds() const { return bounds_; }
  int tileCount() const;
  int polygonCount() const;

  dtNavMesh* detourMesh() const { return mesh_.get(); }
  // Shared by path queries on the main thread; Detour queries are not re-entrant.
  dtNavMeshQuery* detourQuery() const { return query_.get(); }

 private:
  struct PassKey {};

 public:
  explicit NavMeshData(PassKey) {}

 private:
  // Builds and adds the tiles of the inclusive range; returns how many came out non-empty.
  int BuildTiles(const NavGeometry& geometry, int minX, int minZ, int maxX, int maxZ);

  NavBuildSettings settings_;
  NavBounds bounds_;
  int tilesX_ = 0;
  int tilesZ_ = 0;
  int maxPolysPerTile_ = 0;
  detail::NavMeshHandle mesh_;
  detail::NavQueryHandle query_;
};

}  // namespace engine
