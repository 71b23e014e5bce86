#pragma once
// Owning handles for Detour objects, so headers that hold them need no Detour include.

#include <memory>

#include "engine/nav/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine::detail {

struct DetourDeleter {
  void operator()(dtNavMesh* p) const;
  void operator()(dtNavMeshQuery* p) const;
  void operator()(dtCrowd* p) const;
};

using NavMeshHandle = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavQueryHandle = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdHandle = std::unique_ptr<dtCrowd, DetourDeleter>;

// Detour's filter for an area mask and costs (callers include DetourNavMeshQuery.h).
dtQueryFilter DetourFilter(const NavQueryFilter& wanted);
void ApplyFilter(const NavQueryFilter& wanted, dtQueryFilter& filter);

}  // namespace engine::detail
