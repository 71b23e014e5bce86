#include "engine/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/nav/NavMeshTypes.h"

namespace engine::detail {

void DetourFree::operator()(unsigned char* p) const { dtFree(p); }

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads the vertex array as packed floats");

// Recast keeps 0 for "not walkable" and 63 for plain walkable ground; marked areas use their own
// number. Detour polygons carry the area's number and one flag bit per area, so an area mask is
// directly an include filter.
unsigned char RecastAreaOf(int area) {
  return area == kNavWalkableArea ? RC_WALKABLE_AREA : static_cast<unsigned char>(area);
}

int NavAreaOf(unsigned char recastArea) {
  return recastArea == RC_WALKABLE_AREA || recastArea >= kNavAreaCount ? kNavWalkableArea : recastArea;
}

// True when any volume reaches into the tile.
bool MarkAreaVolumes(const std::vector<NavAreaVolume>& volumes, const rcConfig& cfg,
                     rcCompactHeightfield& chf, rcContext& ctx) {
  bool any = false;
  std::vector<float> outline;
  for (const NavAreaVolume& v : volumes) {
    if (v.outline.size() < 3 || v.area < 0 || v.area >= kNavAreaCount) continue;
    float lo[2] = {v.outline[0].x, v.outline[0].y}, hi[2] = {lo[0], lo[1]};
    outline.clear();
    for (const glm::vec2& p : v.outline) {
      lo[0] = std::min(lo[0], p.x);
      lo[1] = std::min(lo[1], p.y);
      hi[0] = std::max(hi[0], p.x);
      hi[1] = std::max(hi[1], p.y);
      outline.insert(outline.end(), {p.x, 0.0f, p.y});
    }
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(v.outline.size()), v.minY, v.maxY,
                         RecastAreaOf(v.area), chf);
    any = true;
  }
  return any;
}

// Keeps Recast's error lines (it reports through the context) for the main thread to log.
class CollectingContext : public rcContext {
 public:
  CollectingContext() : rcContext(true) { enableTimer(false); }
  std::vector<std::string> lines;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lines.emplace_back(msg, static_cast<size_t>(len));
  }
};

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RcPtr = std::unique_ptr<T, RecastFree>;

struct SharedInput {
  const float* verts = nullptr;
  int vertCount = 0;
  const int* tris = nullptr;
  std::vector<unsigned char> areas;  // per triangle of the whole geometry
  std::vector<char> facesDown;       // per triangle: the underside of something solid
  const std::vector<NavAreaVolume>* volumes = nullptr;
  std::vector<std::vector<int>> trianglesOfTile;  // triangle numbers per tile of the range
  rcConfig base{};
};

rcConfig BaseConfig(const NavBuildSettings& s, const TileGrid& grid) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.maxVertsPerPoly;
  // No height samples (distance 0) crashes the detail builder of the Recast we ship with.
  cfg.detailSampleDist = cfg.cs * std::max(1.0f, s.detailSampleDistance);
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  cfg.tileSize = s.tileSize;
  // The border lets each tile see the walls just beyond its edge, so neighbouring tiles meet cleanly.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.bmin[1] = grid.minY;
  cfg.bmax[1] = grid.maxY;
  return cfg;
}

// A closed box standing on the ground leaves the ground inside it walkable (Recast sees surfaces,
// not volumes), which would put unreachable islands inside every building and let queries snap
// into them. The box's bottom face gives it away: a floor with a downward face lying on it is the
// inside of a solid. Rasterise the downward faces on their own and close the floors they cover.
//
// A thin slab (a raised pavement, a pad) has its own bottom face within a step below its top, so
// "near the floor" alone would close the top of every slab thinner than the climb height. A
// downward face only closes a floor when it lies at the floor or above it, or, below it, when
// something still stands over the floor: then the floor is the ground inside a box sunk into it.
bool SealFloorsUnderSolids(const SharedInput& in, const std::vector<int>& triangles, const rcConfig& cfg,
                           rcHeightfield& solid, CollectingContext& ctx) {
  std::vector<int> down;
  for (int t : triangles) {
    if (in.facesDown[static_cast<size_t>(t)]) down.insert(down.end(), in.tris + t * 3, in.tris + t * 3 + 3);
  }
  if (down.empty()) return true;
  RcPtr<rcHeightfield> undersides(rcAllocHeightfield());
  if (!undersides ||
      !rcCreateHeightfield(&ctx, *undersides, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  const int count = static_cast<int>(down.size() / 3);
  std::vector<unsigned char> marks(static_cast<size_t>(count), RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, in.verts, in.vertCount, down.data(), marks.data(), count, *undersides, 0))
    return false;
  const int climb = cfg.walkableClimb;
  for (int i = 0; i < solid.width * solid.height; ++i) {
    for (rcSpan* s = solid.spans[i]; s; s = s->next) {
      if (s->area == RC_NULL_AREA) continue;
      const int top = static_cast<int>(s->smax);
      const bool covered = s->next != nullptr;
      for (const rcSpan* u = undersides->spans[i]; u; u = u->next) {
        const int low = static_cast<int>(u->smin), high = static_cast<int>(u->smax);
        if (low > top + climb) continue;
        if (high >= top || (covered && high >= top - climb)) {
          s->area = RC_NULL_AREA;
          break;
        }
      }
    }
  }
  return true;
}

bool BuildOneTile(const SharedInput& in, const NavBuildSettings& s, const TileGrid& grid, int tx, int tz,
                  const std::vector<int>& triangles, BuiltTile& out, CollectingContext& ctx) {
  if (triangles.empty()) return false;
  rcConfig cfg = in.base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = grid.origin.x + static_cast<float>(tx) * grid.tileWorldSize - border;
  cfg.bmin[2] = grid.origin.z + static_cast<float>(tz) * grid.tileWorldSize - border;
  cfg.bmax[0] = grid.origin.x + static_cast<float>(tx + 1) * grid.tileWorldSize + border;
  cfg.bmax[2] = grid.origin.z + static_cast<float>(tz + 1) * grid.tileWorldSize + border;

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(triangles.size() * 3);
  areas.reserve(triangles.size());
  for (int t : triangles) {
    tris.insert(tris.end(), in.tris + t * 3, in.tris + t * 3 + 3);
    areas.push_back(in.areas[static_cast<size_t>(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, in.verts, in.vertCount, tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
    return false;

  if (!SealFloorsUnderSolids(in, triangles, cfg, *solid, ctx)) return false;

  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return false;
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  const bool marked = MarkAreaVolumes(*in.volumes, cfg, *chf, ctx);
  // Layer partitioning: much cheaper than watershed and without the long slivers of monotone.
  if (!marked) {
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return false;
  } else {
    // Layer partitioning merges across area borders in the Recast we ship with; the watershed
    // keeps each area's regions apart, at the price of a distance field.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  }

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  if (cset->nconts == 0) return false;

  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  if (pmesh->npolys == 0) return false;
  if (pmesh->nverts >= 0xffff) {
    ctx.lines.emplace_back("tile has too many vertices; lower tileSize");
    return false;
  }

  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_NULL_AREA) continue;
    const int area = NavAreaOf(pmesh->areas[i]);
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = static_cast<unsigned short>(NavAreaBit(area));
  }

  // Recast puts a surface at the top of the voxel it falls in, up to a cell above the geometry.
  // The grid starts half a cell low, so lowering everything by half a cell puts floors at their
  // true height (level floors on a multiple of the cell height exactly, others within half a cell).
  const float lift = cfg.ch * 0.5f;
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= lift;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.bmin[1] -= lift;
  params.bmax[1] -= lift;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    ctx.lines.emplace_back("could not create tile data");
    return false;
  }
  out.x = tx;
  out.z = tz;
  out.data.reset(data);
  out.size = size;
  return true;
}

}  // namespace

std::vector<BuiltTile> BuildTileData(const NavGeometry& geometry, const NavBuildSettings& settings,
                                     const TileGrid& grid, const TileRange& range,
                                     std::vector<std::string>& errors) {
  SharedInput in;
  in.verts = &geometry.vertices.data()->x;
  in.vertCount = static_cast<int>(geometry.vertices.size());
  in.tris = geometry.indices.data();
  in.base = BaseConfig(settings, grid);
  in.volumes = &geometry.areas;
  const int triCount = geometry.triangleCount();

  // Triangles that point at missing vertices would crash the rasteriser: leave them out.
  std::vector<char> usable(static_cast<size_t>(triCount), 1);
  int dropped = 0;
  for (int t = 0; t < triCount; ++t) {
    for (int k = 0; k < 3; ++k) {
      const int i = in.tris[t * 3 + k];
      if (i < 0 || i >= in.vertCount) usable[static_cast<size_t>(t)] = 0;
    }
    if (!usable[static_cast<size_t>(t)]) ++dropped;
  }
  if (dropped > 0)
    errors.push_back(fmt::format("{} triangles point at missing vertices and were left out", dropped));

  in.areas.assign(static_cast<size_t>(triCount), RC_NULL_AREA);
  {
    rcContext quiet(false);
    rcMarkWalkableTriangles(&quiet, settings.agentMaxSlope, in.verts, in.vertCount, in.tris, triCount,
                            in.areas.data());
  }

  in.facesDown.assign(static_cast<size_t>(triCount), 0);
  const float downLimit = -std::cos(glm::radians(settings.agentMaxSlope));
  for (int t = 0; t < triCount; ++t) {
    if (!usable[static_cast<size_t>(t)]) continue;
    const glm::vec3& a = geometry.vertices[static_cast<size_t>(in.tris[t * 3])];
    const glm::vec3 n = glm::cross(geometry.vertices[static_cast<size_t>(in.tris[t * 3 + 1])] - a,
                                   geometry.vertices[static_cast<size_t>(in.tris[t * 3 + 2])] - a);
    const float len = glm::length(n);
    in.facesDown[static_cast<size_t>(t)] = len > 0 && n.y / len < downLimit;
  }

  const int spanX = range.maxX - range.minX + 1;
  const int spanZ = range.maxZ - range.minZ + 1;
  in.trianglesOfTile.assign(static_cast<size_t>(spanX * spanZ), {});
  const float border = static_cast<float>(in.base.borderSize) * in.base.cs;
  for (int t = 0; t < triCount; ++t) {
    if (!usable[static_cast<size_t>(t)]) continue;
    const glm::vec3& a = geometry.vertices[static_cast<size_t>(in.tris[t * 3])];
    const glm::vec3& b = geometry.vertices[static_cast<size_t>(in.tris[t * 3 + 1])];
    const glm::vec3& c = geometry.vertices[static_cast<size_t>(in.tris[t * 3 + 2])];
    const glm::vec3 lo = glm::min(a, glm::min(b, c)) - glm::vec3(border, 0, border) - grid.origin;
    const glm::vec3 hi = glm::max(a, glm::max(b, c)) + glm::vec3(border, 0, border) - grid.origin;
    const int x0 = std::max(range.minX, static_cast<int>(std::floor(lo.x / grid.tileWorldSize)));
    const int x1 = std::min(range.maxX, static_cast<int>(std::floor(hi.x / grid.tileWorldSize)));
    const int z0 = std::max(range.minZ, static_cast<int>(std::floor(lo.z / grid.tileWorldSize)));
    const int z1 = std::min(range.maxZ, static_cast<int>(std::floor(hi.z / grid.tileWorldSize)));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        in.trianglesOfTile[static_cast<size_t>((z - range.minZ) * spanX + (x - range.minX))].push_back(t);
      }
    }
  }

  const int tileCount = spanX * spanZ;
  std::vector<BuiltTile> slots(static_cast<size_t>(tileCount));
  std::vector<char> built(static_cast<size_t>(tileCount), 0);
  std::atomic<int> next{0};
  std::mutex errorLock;
  auto work = [&] {
    CollectingContext ctx;
    for (int i = next.fetch_add(1); i < tileCount; i = next.fetch_add(1)) {
      const int tx = range.minX + i % spanX;
      const int tz = range.minZ + i / spanX;
      built[static_cast<size_t>(i)] =
          BuildOneTile(in, settings, grid, tx, tz, in.trianglesOfTile[static_cast<size_t>(i)],
                       slots[static_cast<size_t>(i)], ctx);
    }
    if (!ctx.lines.empty()) {
      std::lock_guard<std::mutex> lock(errorLock);
      errors.insert(errors.end(), ctx.lines.begin(), ctx.lines.end());
    }
  };

  int threads = settings.workerThreads > 0
                    ? settings.workerThreads
                    : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::clamp(threads, 1, std::max(1, std::min(8, tileCount)));
  if (threads == 1) {
    work();
  } else {
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
  }  // the pool joins here

  std::vector<BuiltTile> out;
  for (int i = 0; i < tileCount; ++i) {
    if (built[static_cast<size_t>(i)]) out.push_back(std::move(slots[static_cast<size_t>(i)]));
  }
  return out;
}

}  // namespace engine::detail
