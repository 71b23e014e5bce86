/*
 * Builds a tiled Detour mesh from triangles, replaces parts of it, and answers nearest-point and
 * path queries on it. Build fixes the grid and the polygon limit, fills the tiles and then creates
 * the query; RebuildTiles empties a range of tiles and fills it through the same BuildTiles. Both
 * rely on bounds_, the tile counts and maxPolysPerTile_ staying as they were when the mesh was
 * initialised. Queries translate the engine's filter into Detour's on each call and share one
 * dtNavMeshQuery, whose node pool is working memory, so they must not run concurrently.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavTileBuilder.h"

namespace engine {

namespace detail {
// Detour allocates its objects through its own allocator, so they must go back through the
// matching dtFree function, not delete.
void DetourDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }

dtQueryFilter DetourFilter(const NavQueryFilter& wanted) {
  dtQueryFilter filter;
  ApplyFilter(wanted, filter);
  return filter;
}

// Area a is treated as bit a of the polygon flags, and a polygon passes when it shares a bit with
// the include flags. A mask of -1 becomes 0xffff, all 16 flags; a mask of 0 lets nothing through.
// Every cost is overwritten, so a filter can be reused without traces of its former settings.
void ApplyFilter(const NavQueryFilter& wanted, dtQueryFilter& filter) {
  filter.setIncludeFlags(static_cast<unsigned short>(wanted.areaMask & 0xffff));
  filter.setExcludeFlags(0);
  for (int a = 0; a < kNavAreaCount; ++a) filter.setAreaCost(a, wanted.costs[static_cast<size_t>(a)]);
}
void DetourDeleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
void DetourDeleter::operator()(dtCrowd* p) const { dtFreeCrowd(p); }
}  // namespace detail

namespace {

// Long city paths visit a few hundred polygons; the search needs room for the open list around them.
constexpr int kQueryNodes = 8192;
// A longer route is cut to this many polygons; its last one is then not the goal, so CalculatePath
// reports it as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
// 32-bit polygon refs are salt | tile | poly; Detour refuses fewer than 10 salt bits.
constexpr int kRefBits = 32;
constexpr int kMinSaltBits = 10;
constexpr int kMaxPolyBits = 16;

// The smallest number of bits with 1 << bits at least v: 1 gives 0, 5 gives 3, and 8 also gives 3.
int CeilLog2(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

// Costs keep the defaults of NavQueryFilter.
NavQueryFilter MaskOnly(int areaMask) {
  NavQueryFilter f;
  f.areaMask = areaMask;
  return f;
}

// Each test states what must hold, so a NaN fails its comparison and is refused. The upper vertex
// limit is the fixed size of Detour's polygon arrays.
bool ValidSettings(const NavBuildSettings& s) {
  return s.cellSize > 0 && s.cellHeight > 0 && s.tileSize >= 8 && s.agentHeight > 0 && s.agentRadius >= 0 &&
         s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90 && s.maxVertsPerPoly >= 3 &&
         s.maxVertsPerPoly <= DT_VERTS_PER_POLYGON;
}

// Eight errors print five lines and then "3 more problems".
void LogBuildErrors(const std::vector<std::string>& errors) {
  // One bad input tends to repeat on every tile; a few lines say enough.
  const size_t shown = std::min<size_t>(errors.size(), 5);
  for (size_t i = 0; i < shown; ++i) Log::Error("navigation mesh build: {}", errors[i]);
  if (errors.size() > shown) Log::Error("navigation mesh build: {} more problems", errors.size() - shown);
}

}  // namespace

NavMeshData::~NavMeshData() = default;

// Returns null on any failure, including geometry that yields no tile at all, so a returned mesh
// has at least one tile and a working query.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavGeometry& geometry,
                                                const NavBuildSettings& settings) {
  if (!ValidSettings(settings)) {
    Log::Error("navigation mesh build: unusable settings (cell size, tile size, agent or polygon limits)");
    return nullptr;
  }
  NavBounds bounds;
  if (!geometry.ComputeBounds(bounds)) {
    Log::Warning("navigation mesh build: no geometry");
    return nullptr;
  }
  auto data = std::make_unique<NavMeshData>(PassKey{});
  data->settings_ = settings;
  data->bounds_ = bounds;
  const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
  // Rounded up so the last, partly filled tile is kept: 100 m at 19.2 m per tile is 5.2, so 6
  // tiles. Geometry with no extent along an axis gives 0, which max turns into 1.
  data->tilesX_ = std::max(1, static_cast<int>(std::ceil((bounds.max.x - bounds.min.x) / tileWorld)));
  data->tilesZ_ = std::max(1, static_cast<int>(std::ceil((bounds.max.z - bounds.min.z) / tileWorld)));

  // Shares the ref's bits between tiles and polygons. A 10 x 10 grid has 100 tiles and needs 7
  // bits, leaving min(16, 32 - 10 - 7) = 15, or 32768 polygons per tile. At 14 tile bits 8 remain,
  // the least accepted.
  const int tileBits = CeilLog2(data->tilesX_ * data->tilesZ_);
  const int polyBits = std::min(kMaxPolyBits, kRefBits - kMinSaltBits - tileBits);
  if (polyBits < 8) {
    Log::Error("navigation mesh build: {}x{} tiles are too many for 32-bit polygon refs; raise tileSize",
               data->tilesX_, data->tilesZ_);
    return nullptr;
  }
  data->maxPolysPerTile_ = 1 << polyBits;

  dtNavMeshParams params{};
  // Tile (0, 0) starts at the minimum corner; BuildTiles and RebuildTiles measure from the same
  // point.
  dtVcopy(params.orig, &bounds.min.x);
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  // Detour derives its bit split from maxTiles and maxPolys, so both are the full powers of two
  // reserved above; 100 tiles get 128 slots.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = data->maxPolysPerTile_;
  data->mesh_.reset(dtAllocNavMesh());
  if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&params))) {
    Log::Error("navigation mesh build: could not initialise the tiled mesh");
    return nullptr;
  }
  if (data->BuildTiles(geometry, 0, 0, data->tilesX_ - 1, data->tilesZ_ - 1) == 0) {
    Log::Warning("navigation mesh build: nothing walkable in the geometry");
    return nullptr;
  }
  // The query keeps a pointer to the mesh. RebuildTiles changes tiles inside that same object, so
  // the query need not be created again.
  data->query_.reset(dtAllocNavMeshQuery());
  if (!data->query_ || dtStatusFailed(data->query_->init(data->mesh_.get(), kQueryNodes))) {
    Log::Error("navigation mesh build: could not create the path query");
    return nullptr;
  }
  return data;
}

// Builds the tiles of an inclusive range and returns how many the mesh accepted. Their places must
// be empty beforehand, because Detour refuses a tile where one already stands.
int NavMeshData::BuildTiles(const NavGeometry& geometry, int minX, int minZ, int maxX, int maxZ) {
  detail::TileGrid grid;
  // Origin and counts come from the stored values, not from the geometry passed in, so rebuilt
  // tiles line up with their neighbours. Only the height range widens to take in new geometry.
  grid.origin = bounds_.min;
  grid.tileWorldSize = static_cast<float>(settings_.tileSize) * settings_.cellSize;
  grid.tilesX = tilesX_;
  grid.tilesZ = tilesZ_;
  NavBounds now;
  // False when the geometry has no triangles left; the stored heights then serve alone.
  const bool any = geometry.ComputeBounds(now);
  // Half a cell below the lowest point: see the lift in the tile builder.
  grid.minY = std::min(bounds_.min.y, any ? now.min.y : bounds_.min.y) - settings_.cellHeight * 0.5f;
  // Height room above the highest surface, so roofs and top floors keep their clearance.
  grid.maxY = std::max(bounds_.max.y, any ? now.max.y : bounds_.max.y) + settings_.agentHeight;

  std::vector<std::string> errors;
  std::vector<detail::BuiltTile> tiles =
      detail::BuildTileData(geometry, settings_, grid, {minX, minZ, maxX, maxZ}, errors);
  int added = 0;
  for (auto& tile : tiles) {
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data.get());
    // A polygon index beyond the reserved bits would spill into the tile part of its ref and name
    // another polygon. The skipped tile stays owned by `tile.data`.
    if (header->polyCount > maxPolysPerTile_) {
      errors.push_back("a tile has more polygons than its refs can address; lower tileSize");
      continue;
    }
    // Ownership is given up only after success; on failure Detour leaves the data with the caller.
    if (dtStatusSucceed(mesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      tile.data.release();  // the mesh owns it now
      ++added;
    } else {
      errors.push_back("a tile could not be added to the mesh");
    }
  }
  LogBuildErrors(errors);
  return added;
}

// Replaces every tile the region touches in x and z; its heights are ignored. Returns the number
// of tiles covered, including those that come out empty, or 0 when the region misses the grid.
int NavMeshData::RebuildTiles(const NavGeometry& geometry, const NavBounds& region) {
  const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
  // floor rounds towards negative infinity where a plain cast would round towards zero. With 19.2
  // m tiles, 40 m from the origin is 2.08, so tile 2; the clamp brings positions past either edge
  // to the border tile.
  auto tileOf = [&](float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
  };
  // Has to precede tileOf, whose clamp would turn a region outside the grid into a needless
  // rebuild of border tiles.
  if (region.max.x < bounds_.min.x || region.max.z < bounds_.min.z ||
      region.min.x > bounds_.min.x + tileWorld * static_cast<float>(tilesX_) ||
      region.min.z > bounds_.min.z + tileWorld * static_cast<float>(tilesZ_))
    return 0;
  const int x0 = tileOf(region.min.x, bounds_.min.x, tilesX_);
  const int x1 = tileOf(region.max.x, bounds_.min.x, tilesX_);
  const int z0 = tileOf(region.min.z, bounds_.min.z, tilesZ_);
  const int z1 = tileOf(region.max.z, bounds_.min.z, tilesZ_);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      // A ref of 0 means the place is already empty. The tile's data is not asked back, since the
      // mesh owns and frees it. All removals come before BuildTiles because occupied places cannot
      // be filled.
      if (const dtTileRef ref = mesh_->getTileRefAt(x, z, 0)) mesh_->removeTile(ref, nullptr, nullptr);
    }
  }
  BuildTiles(geometry, x0, z0, x1, z1);
  // Both ends count: x 1 to 2 and z 0 to 2 make 2 * 3 = 6 tiles.
  return (x1 - x0 + 1) * (z1 - z0 + 1);
}

bool NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                                 int areaMask) const {
  return SamplePosition(point, maxDistance, hit, MaskOnly(areaMask));
}

// Finds the nearest polygon the filter allows, then applies the exact distance. The hit is filled
// only on success and otherwise stays reset.
bool NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                                 const NavQueryFilter& wanted) const {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return false;
  const dtQueryFilter filter = detail::DetourFilter(wanted);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter, &ref, &nearest.x)) || ref == 0)
    return false;
  const float d = glm::distance(point, nearest);
  // The search covers a box, whose corners lie farther out than the sphere: with a maxDistance of
  // 2 a point up to about 3.46 away can turn up, and is dropped here.
  if (d > maxDistance) return false;
  unsigned char area = 0;
  mesh_->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.distance = d;
  // The area as a bit, in the form area masks use: area 3 gives 8.
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

bool NavMeshData::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                                NavMeshPath& path) const {
  return CalculatePath(source, target, MaskOnly(areaMask), path);
}

// Works in three steps: snap both ends to the mesh, find the chain of polygons between them, then
// pull that chain tight into corners.
bool NavMeshData::CalculatePath(const glm::vec3& source, const glm::vec3& target,
                                const NavQueryFilter& wanted, NavMeshPath& path) const {
  // Cleared first, so every failure below leaves no corners from an earlier path.
  path.ClearCorners();
  const dtQueryFilter filter = detail::DetourFilter(wanted);
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start(0.0f), end(0.0f);
  // The status can go unread here because a search that finds nothing leaves the ref at 0, which
  // is tested below.
  query_->findNearestPoly(&source.x, kNavQueryExtents, &filter, &startRef, &start.x);
  query_->findNearestPoly(&target.x, kNavQueryExtents, &filter, &endRef, &end.x);
  if (!startRef || !endRef) return false;

  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &polyCount,
                                      kMaxPathPolys)) ||
      polyCount == 0)
    return false;
  // When the goal cannot be reached, findPath still succeeds with the route that came nearest to
  // it, so only the last polygon tells complete from partial.
  const bool complete = polys[static_cast<size_t>(polyCount - 1)] == endRef;
  if (!complete) {
    // The target is out of reach: head for the closest point of the last polygon reached.
    glm::vec3 closest(0.0f);
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], &end.x,
                                                   &closest.x, nullptr)))
      end = closest;
  }
  std::vector<glm::vec3> corners(kMaxCorners);
  int cornerCount = 0;
  // Detour writes plain floats, three per corner, straight into the vec3 array.
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys.data(), polyCount, &corners.data()->x,
                                              nullptr, nullptr, &cornerCount, kMaxCorners)) ||
      cornerCount == 0)
    return false;
  corners.resize(static_cast<size_t>(cornerCount));
  path.corners = std::move(corners);
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

// Counts occupied slots, not grid cells: a slot without a header holds no tile, as where nothing
// was walkable.
int NavMeshData::tileCount() const {
  int n = 0;
  const dtNavMesh* mesh = mesh_.get();
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) ++n;
  }
  return n;
}

// Reads each tile's header on every call, so the sum follows a rebuild without a counter to
// maintain.
int NavMeshData::polygonCount() const {
  int n = 0;
  const dtNavMesh* mesh = mesh_.get();
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

}  // namespace engine
