#pragma once
// Owning handles for Detour objects, so headers that hold them need no Detour include.

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine::detail {

struct DetourDeleter {
  void operator()(dtNavMesh* p) const;
  void operator()(dtNavMeshQuery* p) const;
  void operator()(dtCrowd* p) const;
};

using NavMeshHandle = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavQueryHandle = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdHandle = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace engine::detail
