/*
 * Grows a whole city layout from one seed, as plain data with no scene objects. The streets and
 * blocks come first; each block is then cut into lots or furnished as a park or plaza, lots get a
 * building, an interior or parking bays, and pavement props and outer woods finish the job. The
 * steps append to one shared layout and draw from one shared random stream, so their order is part
 * of the result: adding, dropping or moving a draw changes what comes after it for the same seed.
 * A vec2's y holds world z throughout. A second entry point turns a finished layout into a graph
 * for traffic.
 */
#include "content/city/CityGenerator.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityRandom.h"

namespace content::city {
namespace {

constexpr float kLotMargin = 1.0f;     // between a building and its lot's edges
constexpr float kBayWidth = 2.6f;      // parking bay across
constexpr float kBayDepth = 5.0f;      // parking bay along the car
constexpr float kLampSpacing = 16.0f;  // along a kerb
constexpr float kPathWidth = 3.0f;     // the cross of paths through a park

// Clamps the sizes so the later geometry holds up. The block size comes last because it depends on
// the clamped sidewalk: a 4 m sidewalk forces at least 18 m, which leaves 10 m inside the ring.
CityParams Sanitised(CityParams p) {
  p.blocksX = std::clamp(p.blocksX, 1, 64);
  p.blocksZ = std::clamp(p.blocksZ, 1, 64);
  p.lanesPerDirection = std::clamp(p.lanesPerDirection, 1, 4);
  p.laneWidth = std::clamp(p.laneWidth, 2.5f, 5.0f);
  p.sidewalkWidth = std::clamp(p.sidewalkWidth, 2.0f, 8.0f);
  // Room for at least a small lot inside the sidewalk ring.
  p.blockSize = std::max(p.blockSize, 2 * p.sidewalkWidth + 10.0f);
  return p;
}

// The outward directions of a lot inside its block: the sides that touch the sidewalk.
std::vector<glm::vec2> StreetSides(const Rect& lot, const Rect& inner) {
  // A quarter lot yields two sides, a half lot three and a whole-block lot four. The order is
  // fixed, because AddLot picks from this list by a random index.
  std::vector<glm::vec2> sides;
  // Lot edges come from computed midpoints and borders, so they are compared with a centimetre of
  // slack.
  constexpr float eps = 0.01f;
  if (lot.min.x <= inner.min.x + eps) sides.push_back({-1, 0});
  if (lot.max.x >= inner.max.x - eps) sides.push_back({1, 0});
  if (lot.min.y <= inner.min.y + eps) sides.push_back({0, -1});
  if (lot.max.y >= inner.max.y - eps) sides.push_back({0, 1});
  return sides;
}

// Width runs along the front, depth away from it.
glm::vec2 WorldSize(glm::vec2 classSize, glm::vec2 front) {
  // Swaps the axes when the front looks along x: a 28 by 14 class facing +x covers 14 along x and
  // 28 along z.
  return front.x != 0 ? glm::vec2{classSize.y, classSize.x} : classSize;
}

// A footprint of `size` (world axes) inside `lot`, its front `margin` behind the lot's front edge,
// slid along the front by `slide` in [0, 1].
Rect PlaceAgainstFront(const Rect& lot, glm::vec2 size, glm::vec2 front, float margin, float slide) {
  // The size must already have passed Fits with the same margin. Otherwise the slack below turns
  // negative and the footprint leaves the room.
  const Rect room = lot.Shrunk(margin);
  glm::vec2 lo = room.min;
  // Along the front: anywhere in the room.
  if (front.x != 0) {
    lo.y = room.min.y + (room.size().y - size.y) * slide;
    // Depth is not random: the footprint is pushed against whichever end of the room the front
    // points to.
    lo.x = front.x > 0 ? room.max.x - size.x : room.min.x;
  } else {
    lo.x = room.min.x + (room.size().x - size.x) * slide;
    lo.y = front.y > 0 ? room.max.y - size.y : room.min.y;
  }
  return {lo, lo + size};
}

// The turn about Y that brings local +Z onto `front`.
float YawOf(glm::vec2 front) { return glm::degrees(std::atan2(front.x, front.y)); }

bool Fits(glm::vec2 size, const Rect& lot, float margin) {
  const glm::vec2 room = lot.size() - 2 * margin;
  return size.x <= room.x && size.y <= room.y;
}

// Holds the layout while it is being built. Run moves it out at the end, so an instance serves for
// one run.
class Generator {
 public:
  explicit Generator(const CityParams& params) : rng_(params.seed) {
    // Keep the cleaned parameters in the layout, since the later steps and the layout's readers
    // take their sizes from there. With the defaults the road is 2 * 2 * 3.2 = 12.8 m wide and the
    // pitch 48 + 12.8 = 60.8 m.
    out_.params = Sanitised(params);
    const CityParams& p = out_.params;
    out_.roadWidth = 2.0f * static_cast<float>(p.lanesPerDirection) * p.laneWidth;
    out_.pitch = p.blockSize + out_.roadWidth;
  }

  CityLayout Run() {
    Streets();
    Blocks();
    for (size_t b = 0; b < out_.blocks.size(); ++b) FillBlock(static_cast<int>(b));
    // Has to wait until the blocks have produced their lots, and has to come before FillLot, which
    // acts on the lot kind that may change here.
    EnsureAtLeastOne();
    for (size_t l = 0; l < out_.lots.size(); ++l) FillLot(static_cast<int>(l));
    const bool anyClimbable = std::any_of(out_.buildings.begin(), out_.buildings.end(),
                                          [](const Building& b) { return b.climbable; });
    // If the random draws made nothing climbable, the first building is marked, whatever its floor
    // count.
    if (!anyClimbable && !out_.buildings.empty()) out_.buildings.front().climbable = true;
    for (const Block& b : out_.blocks) SidewalkProps(b);
    Outskirts();
    return std::move(out_);
  }

 private:
  // Centre line of a street, counted from 0 to blocksX and spread evenly about the origin. With 8
  // blocks and a pitch of 60.8, column 0 lies at -243.2, column 4 at 0 and column 8 at 243.2.
  float LineX(int column) const {
    return (static_cast<float>(column) - 0.5f * static_cast<float>(out_.params.blocksX)) * out_.pitch;
  }
  float LineZ(int row) const {
    return (static_cast<float>(row) - 0.5f * static_cast<float>(out_.params.blocksZ)) * out_.pitch;
  }
  // Row by row, with one more junction than blocks in each row. It must match the order in which
  // Streets pushes junctions, because segments and the road graph refer to them by this index.
  int JunctionAt(int column, int row) const { return row * (out_.params.blocksX + 1) + column; }

  void Streets() {
    const CityParams& p = out_.params;
    const float half = out_.roadWidth * 0.5f;
    for (int r = 0; r <= p.blocksZ; ++r)
      for (int c = 0; c <= p.blocksX; ++c) out_.junctions.push_back({{LineX(c), LineZ(r)}, c, r});
    out_.bounds = {{LineX(0) - half, LineZ(0) - half}, {LineX(p.blocksX) + half, LineZ(p.blocksZ) + half}};
    for (int r = 0; r <= p.blocksZ; ++r) {
      for (int c = 0; c <= p.blocksX; ++c) {
        const glm::vec2 at = out_.junctions[static_cast<size_t>(JunctionAt(c, r))].centre;
        // Each junction adds only the segments towards higher column and row, so no street is
        // added twice. The areas stop half a road short of both centres, which leaves the crossing
        // squares out and makes a segment exactly one block long.
        if (c < p.blocksX)
          AddSegment(JunctionAt(c, r), JunctionAt(c + 1, r), true,
                     {{at.x + half, at.y - half}, {LineX(c + 1) - half, at.y + half}});
        if (r < p.blocksZ)
          AddSegment(JunctionAt(c, r), JunctionAt(c, r + 1), false,
                     {{at.x - half, at.y + half}, {at.x + half, LineZ(r + 1) - half}});
      }
    }
  }

  void AddSegment(int from, int to, bool alongX, Rect area) {
    const int index = static_cast<int>(out_.segments.size());
    out_.segments.push_back({from, to, alongX, area});
    const glm::vec2 a =
        alongX ? glm::vec2{area.min.x, area.centre().y} : glm::vec2{area.centre().x, area.min.y};
    const glm::vec2 b =
        alongX ? glm::vec2{area.max.x, area.centre().y} : glm::vec2{area.centre().x, area.max.y};
    const glm::vec2 dir = glm::normalize(b - a);
    // For a segment along +x, dir is (1, 0) and right is (0, 1).
    const glm::vec2 right{-dir.y, dir.x};  // to the right of the way driven, seen from above with +Y up
    for (int k = 0; k < out_.params.lanesPerDirection; ++k) {
      // Lane centres sit half a lane off the middle line, then a full lane further each: 1.6 and
      // 4.8 m for 3.2 m lanes. The opposite lane mirrors the offset and swaps its ends, so start
      // to end is the driving direction both ways.
      const float offset = out_.params.laneWidth * (static_cast<float>(k) + 0.5f);
      out_.lanes.push_back({index, a + right * offset, b + right * offset});
      out_.lanes.push_back({index, b - right * offset, a - right * offset});
    }
  }

  void Blocks() {
    const CityParams& p = out_.params;
    const float half = out_.roadWidth * 0.5f;
    for (int r = 0; r < p.blocksZ; ++r) {
      for (int c = 0; c < p.blocksX; ++c) {
        Block b;
        b.column = c;
        b.row = r;
        b.area = {{LineX(c) + half, LineZ(r) + half}, {LineX(c + 1) - half, LineZ(r + 1) - half}};
        b.inner = b.area.Shrunk(p.sidewalkWidth);
        out_.blocks.push_back(b);
      }
    }
    const int count = static_cast<int>(out_.blocks.size());
    // The plaza is drawn first, and the park loop skips any block already taken, so it cannot be
    // overwritten. A single-block city keeps its buildings.
    if (count >= 2) out_.blocks[static_cast<size_t>(rng_.Range(0, count))].kind = BlockKind::Plaza;
    // One block in ten, rounded down but at least one: 64 blocks give 6 parks, 4 blocks give 1.
    const int parks = count >= 4 ? std::max(1, count / 10) : 0;
    // Draws that hit a taken block are repeated; the cap on tries keeps the loop finite.
    for (int placed = 0, tries = 0; placed < parks && tries < 100 * count; ++tries) {
      Block& b = out_.blocks[static_cast<size_t>(rng_.Range(0, count))];
      if (b.kind != BlockKind::Buildings) continue;
      b.kind = BlockKind::Park;
      ++placed;
    }
  }

  // A lot touching several streets faces one of them at random. The draw happens even when there
  // is only one side to choose.
  void AddLot(int block, LotKind kind, Rect area) {
    const Block& b = out_.blocks[static_cast<size_t>(block)];
    const std::vector<glm::vec2> sides = StreetSides(area, b.inner);
    const glm::vec2 front = sides.empty()
                                ? glm::vec2{0, -1}
                                : sides[static_cast<size_t>(rng_.Range(0, static_cast<int>(sides.size())))];
    out_.lots.push_back({block, kind, area, front});
  }

  void FillBlock(int index) {
    const Block b = out_.blocks[static_cast<size_t>(index)];
    if (b.kind == BlockKind::Park) return Park(b);
    if (b.kind == BlockKind::Plaza) return Plaza(b);
    // Below 0.55 the block becomes four quarters, below 0.85 two halves, otherwise one lot.
    // Default blocks are 40 m inside the sidewalk, giving lots of 20 by 20, 20 by 40 or 40 by 40;
    // the largest footprints need the bigger lots.
    const float roll = rng_.Value();
    const glm::vec2 lo = b.inner.min, mid = b.inner.centre(), hi = b.inner.max;
    if (roll < 0.55f) {
      const Rect quads[] = {
          {lo, mid}, {{mid.x, lo.y}, {hi.x, mid.y}}, {{lo.x, mid.y}, {mid.x, hi.y}}, {mid, hi}};
      for (const Rect& q : quads) {
        const float k = rng_.Value();
        // Only quarter lots can become interiors or parking here: below 0.14 an interior, from
        // there to 0.22 parking.
        AddLot(index, k < 0.14f ? LotKind::Interior : k < 0.22f ? LotKind::Parking : LotKind::Building, q);
      }
    } else if (roll < 0.85f) {
      const bool splitX = rng_.Chance(0.5f);
      const Rect halves[] = {splitX ? Rect{lo, {mid.x, hi.y}} : Rect{lo, {hi.x, mid.y}},
                             splitX ? Rect{{mid.x, lo.y}, hi} : Rect{{lo.x, mid.y}, hi}};
      for (const Rect& h : halves) AddLot(index, LotKind::Building, h);
    } else {
      AddLot(index, LotKind::Building, b.inner);
    }
  }

  // A city without somewhere to walk in, or without its climbable walls, misses what the modes
  // build on: turn the first suitable lots over to them.
  void EnsureAtLeastOne() {
    int interiors = 0;
    for (Lot& l : out_.lots) {
      // Small lots of small blocks have no room for a shop: they take a building instead.
      if (l.kind == LotKind::Interior && !Fits(WorldSize(InteriorSize(), l.front), l.area, kLotMargin))
        l.kind = LotKind::Building;
      interiors += l.kind == LotKind::Interior;
    }
    for (Lot& l : out_.lots) {
      // Tops up to two interiors in lot order. Fewer remain if too few building lots have room for
      // one.
      if (interiors >= 2) break;
      if (l.kind == LotKind::Building && Fits(WorldSize(InteriorSize(), l.front), l.area, kLotMargin)) {
        l.kind = LotKind::Interior;
        ++interiors;
      }
    }
  }

  // Width along the front, then depth, like the footprint classes.
  static glm::vec2 InteriorSize() { return {12, 10}; }

  // Ground-floor-to-roof count, taller towards the middle of the city.
  int Floors(int low, int high, const Rect& lot) {
    const glm::vec2 half = out_.bounds.size() * 0.5f;
    // Distance from the middle as a share of the half extent, per axis; the larger one counts, so
    // the height falls off in square rings. The lower limit of 1 avoids dividing by zero.
    const glm::vec2 rel = glm::abs(lot.centre() - out_.bounds.centre()) / glm::max(half, glm::vec2(1.0f));
    const float centrality = 1.0f - std::max(rel.x, rel.y);
    // Chance weighs up to 0.7 and position up to 0.5. For 8 to 24 floors and a draw of 0.5, a lot
    // at the very centre gets t = 0.85 and 22 floors, one at the outer edge t = 0.35 and 14.
    const float t = std::clamp(rng_.Value() * 0.7f + centrality * 0.5f, 0.0f, 1.0f);
    return low + static_cast<int>(std::lround(t * static_cast<float>(high - low)));
  }

  void FillLot(int index) {
    const Lot lot = out_.lots[static_cast<size_t>(index)];
    if (lot.kind == LotKind::Parking) return Parking(lot);
    if (lot.kind == LotKind::Interior) return AddInterior(index, lot);
    // The biggest footprints that fit the lot, one picked at random.
    std::vector<int> fitting;
    for (size_t c = 0; c < kFootprintClasses.size(); ++c)
      if (Fits(WorldSize(kFootprintClasses[c], lot.front), lot.area, kLotMargin))
        fitting.push_back(static_cast<int>(c));
    // The lot stays in the list without a building, so lots and buildings do not match up by
    // index; use Building::lot.
    if (fitting.empty()) return;
    std::sort(fitting.begin(), fitting.end(), [](int a, int b) {
      const glm::vec2 sa = kFootprintClasses[static_cast<size_t>(a)],
                      sb = kFootprintClasses[static_cast<size_t>(b)];
      // Largest first. The class areas all differ, so the order, and with it the random pick, is
      // well defined.
      return sa.x * sa.y > sb.x * sb.y;
    });
    // Limiting the pick to the three largest keeps small buildings off big lots: a 40 by 40 lot
    // chooses among 24 by 24, 34 by 16 and 28 by 14.
    const int choices = std::min<int>(3, static_cast<int>(fitting.size()));
    Building b;
    b.lot = index;
    b.front = lot.front;
    b.footprintClass = fitting[static_cast<size_t>(rng_.Range(0, choices))];
    b.yawDegrees = YawOf(lot.front);
    const glm::vec2 size = WorldSize(kFootprintClasses[static_cast<size_t>(b.footprintClass)], lot.front);
    b.footprint = PlaceAgainstFront(lot.area, size, lot.front, kLotMargin, rng_.Value());
    const float area = size.x * size.y;
    // The two largest classes (576 and 544 square metres) are the towers, 28 by 14 (392) is the
    // middle band and the rest stay low. These limits go with kFootprintClasses, so check them
    // when a class changes.
    b.floors = area > 500   ? Floors(8, 24, lot.area)
               : area > 300 ? Floors(3, 10, lot.area)
                            : Floors(2, 9, lot.area);
    // Tall towers narrow towards the top onto a smaller class, centred on the lower part.
    if (b.floors >= 12 && b.footprintClass == 5) {
      // Integer arithmetic: 12 floors step back at floor 7, 24 at floor 14. Classes 5 and 2 are
      // indices into kFootprintClasses, 24 by 24 narrowing to 16 by 16, so reordering that table
      // breaks the fit.
      b.setbackFloor = b.floors * 3 / 5;
      b.setbackClass = 2;
    }
    b.facade = rng_.Range(0, kFacadeCount);
    // The upper bound must follow the number of RoofKind values.
    b.roof = static_cast<RoofKind>(rng_.Range(0, 4));
    // The chance is drawn only for buildings of up to 8 floors, so a changed floor count also
    // shifts the draws that follow.
    b.climbable = b.floors <= 8 && rng_.Chance(0.08f);
    out_.buildings.push_back(b);
  }

  void AddInterior(int index, const Lot& lot) {
    Interior in;
    in.lot = index;
    in.front = lot.front;
    in.footprint =
        PlaceAgainstFront(lot.area, WorldSize(InteriorSize(), lot.front), lot.front, kLotMargin, 0.5f);
    const glm::vec2 c = in.footprint.centre();
    const glm::vec2 half = in.footprint.size() * 0.5f;
    // Goes from the centre to the front wall by half the size along the front's axis. Facing +x
    // the footprint is 10 by 12, so the door lies 5 m out.
    in.door = c + lot.front * (lot.front.x != 0 ? half.x : half.y);
    in.inside = c;
    // Shops are painted in the light families, so their doorways stand out.
    static constexpr int kLight[] = {0, 4, 5};
    in.facade = kLight[rng_.Range(0, 3)];
    out_.interiors.push_back(in);
  }

  void Parking(const Lot& lot) {
    // Two rows of bays facing each other across an aisle, along the lot's front.
    const glm::vec2 along = lot.front.x != 0 ? glm::vec2{0, 1} : glm::vec2{1, 0};
    const glm::vec2 across = -lot.front;
    const Rect room = lot.area.Shrunk(kLotMargin);
    const float length = lot.front.x != 0 ? room.size().y : room.size().x;
    const float depth = lot.front.x != 0 ? room.size().x : room.size().y;
    const int bays = static_cast<int>(length / kBayWidth);
    // Too short for one bay or too shallow for two rows: the lot stays empty.
    if (bays < 1 || depth < 2 * kBayDepth) return;
    const glm::vec2 frontEdge = room.centre() + lot.front * (depth * 0.5f);
    const float yaw = glm::degrees(std::atan2(across.x, across.y));
    for (int row = 0; row < 2; ++row) {
      // Row 0 lies at the street edge and row 1 at the back, each half a bay in. In a 20 by 20 lot
      // the room is 18 m deep, so the rows sit at 2.5 and 15.5 m with an 8 m aisle between.
      const float inset = row == 0 ? kBayDepth * 0.5f : depth - kBayDepth * 0.5f;
      for (int i = 0; i < bays; ++i) {
        // Centres the row, sharing the leftover length between both ends: 18 m holds 6 bays, at
        // -6.5 to 6.5 m.
        const float t = (static_cast<float>(i) + 0.5f - 0.5f * static_cast<float>(bays)) * kBayWidth;
        const glm::vec2 at = frontEdge + across * inset + along * t;
        // Row 0 faces into the lot and row 1 back towards the street, so both look onto the aisle.
        const float facing = row == 0 ? yaw : yaw + 180.0f;
        out_.props.push_back({PropKind::ParkingBay, at, facing, 1, 0});
        if (rng_.Chance(0.55f)) out_.props.push_back({PropKind::ParkedCar, at, facing, 1, rng_.Range(0, 6)});
      }
    }
  }

  void Park(const Block& b) {
    const glm::vec2 c = b.inner.centre();
    const Rect quads[] = {
        {b.inner.min, c - kPathWidth * 0.5f},
        {{c.x + kPathWidth * 0.5f, b.inner.min.y}, {b.inner.max.x, c.y - kPathWidth * 0.5f}},
        {{b.inner.min.x, c.y + kPathWidth * 0.5f}, {c.x - kPathWidth * 0.5f, b.inner.max.y}},
        {c + kPathWidth * 0.5f, b.inner.max}};
    for (const Rect& q : quads) {
      std::vector<glm::vec2> placed;
      const Rect room = q.Shrunk(2.0f);
      // One tree per 45 square metres: a default park quarter leaves 14.5 by 14.5 m and wants 4.
      // In the smallest parks the room shrinks to about nothing and this comes out as 0, so no
      // point is drawn from an inverted range.
      const int want = static_cast<int>(room.size().x * room.size().y / 45.0f);
      // Crowded spots are retried, up to 8 tries per wanted tree, so a quarter may end up with
      // fewer.
      for (int tries = 0; tries < want * 8 && static_cast<int>(placed.size()) < want; ++tries) {
        const glm::vec2 p{rng_.Range(room.min.x, room.max.x), rng_.Range(room.min.y, room.max.y)};
        // Checking within the quarter is enough, as the path and the 2 m borders keep trees of
        // different quarters 7 m apart.
        const bool crowded = std::any_of(placed.begin(), placed.end(),
                                         [&](glm::vec2 o) { return glm::distance(o, p) < 4.5f; });
        if (crowded) continue;
        placed.push_back(p);
        out_.props.push_back({rng_.Chance(0.35f) ? PropKind::Conifer : PropKind::Tree, p,
                              rng_.Range(0.0f, 360.0f), rng_.Range(0.8f, 1.3f), 0});
      }
    }
    // Benches beside the paths, facing them.
    const float r = std::min(b.inner.size().x, b.inner.size().y) * 0.25f;
    const float off = kPathWidth * 0.5f + 0.6f;
    out_.props.push_back({PropKind::Bench, c + glm::vec2{-r, off}, 180, 1, 0});
    out_.props.push_back({PropKind::Bench, c + glm::vec2{r, -off}, 0, 1, 0});
    out_.props.push_back({PropKind::Bench, c + glm::vec2{off, r}, 270, 1, 0});
    out_.props.push_back({PropKind::Bench, c + glm::vec2{-off, -r}, 90, 1, 0});
  }

  void Plaza(const Block& b) {
    const glm::vec2 c = b.inner.centre();
    out_.props.push_back({PropKind::HelicopterPad, c, 0, 1, 0});
    // Trees stand 3 m in from the inner corners; each bench is 3 m closer to the middle along z
    // and turned inwards along x.
    const glm::vec2 corner = b.inner.size() * 0.5f - 3.0f;
    for (const glm::vec2 s : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1}}) {
      out_.props.push_back({PropKind::Tree, c + s * corner, rng_.Range(0.0f, 360.0f), 1.1f, 0});
      out_.props.push_back(
          {PropKind::Bench, c + s * (corner - glm::vec2{0, 3.0f}), s.x > 0 ? 270.0f : 90.0f, 1, 0});
    }
  }

  // Lamps along every kerb, clear of the crossings at the corners; now and then a tree between.
  // Signals on two opposite corners, so every junction has a pair facing each other across it.
  void SidewalkProps(const Block& b) {
    const float inset = 0.7f;
    // Both signals are turned outwards along the diagonal, towards the junction at their corner.
    out_.props.push_back({PropKind::TrafficLight, b.area.min + inset, -135, 1, rng_.Range(0, 3)});
    out_.props.push_back({PropKind::TrafficLight, b.area.max - inset, 45, 1, rng_.Range(0, 3)});
    const Rect line = b.area.Shrunk(inset);
    struct Side {
      glm::vec2 from, to;
      float yaw;
    };
    // Walks around the block; each yaw points out over the street on that side.
    const Side sides[] = {{line.min, {line.max.x, line.min.y}, 180},
                          {{line.max.x, line.min.y}, line.max, 90},
                          {line.max, {line.min.x, line.max.y}, 0},
                          {{line.min.x, line.max.y}, line.min, 270}};
    for (const Side& s : sides) {
      const float length = glm::distance(s.from, s.to);
      const glm::vec2 dir = (s.to - s.from) / length;
      // Keeps 6 m free at both ends and rounds the number of gaps down, so lamps stand at least
      // kLampSpacing apart. A default side of 46.6 m gets 3 lamps, 17.3 m apart, at 6, 23.3 and
      // 40.6 m; a side with one lamp has it in the middle.
      const int count = std::max(1, static_cast<int>((length - 12.0f) / kLampSpacing) + 1);
      const float step = (length - 12.0f) / static_cast<float>(std::max(1, count - 1));
      for (int i = 0; i < count; ++i) {
        const float t = count == 1 ? length * 0.5f : 6.0f + step * static_cast<float>(i);
        out_.props.push_back({PropKind::StreetLamp, s.from + dir * t, s.yaw, 1, 0});
        if (i + 1 < count && b.kind == BlockKind::Buildings && rng_.Chance(0.5f))
          out_.props.push_back({PropKind::Tree, s.from + dir * (t + step * 0.5f), rng_.Range(0.0f, 360.0f),
                                rng_.Range(0.6f, 0.8f), 1});
      }
    }
  }

  // Woods around the city, so the map does not end in a bare plain.
  void Outskirts() {
    // A negative shrink grows the rectangle, so the woods fill a band from 10 to 90 m outside the
    // ring road.
    const Rect near = out_.bounds.Shrunk(-10.0f), far = out_.bounds.Shrunk(-90.0f);
    const float perimeter = 2 * (far.size().x + far.size().y);
    const int count = static_cast<int>(perimeter / 2.5f);
    for (int i = 0; i < count; ++i) {
      const glm::vec2 p{rng_.Range(far.min.x, far.max.x), rng_.Range(far.min.y, far.max.y)};
      // Points in or near the city are dropped, not redrawn, so count is an upper limit. The
      // default city makes 1086 draws and keeps roughly four in ten.
      if (near.Contains(p)) continue;
      out_.props.push_back({rng_.Chance(0.6f) ? PropKind::Conifer : PropKind::Tree, p,
                            rng_.Range(0.0f, 360.0f), rng_.Range(1.0f, 1.8f), 0});
    }
  }

  CityRandom rng_;
  CityLayout out_;
};

}  // namespace

CityLayout GenerateCity(const CityParams& params) { return Generator(params).Run(); }

kit::RoadGraph BuildRoadGraph(const CityLayout& layout) {
  kit::RoadGraph graph;
  // Nodes are added in junction order because the edges use junction indices as node numbers. The
  // layout's y becomes world z, at height 0.
  for (const Junction& j : layout.junctions) graph.AddNode({j.centre.x, 0, j.centre.y});
  for (const RoadSegment& s : layout.segments) graph.AddEdge(s.from, s.to);
  return graph;
}

}  // namespace content::city
