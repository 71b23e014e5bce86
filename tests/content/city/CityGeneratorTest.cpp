/*
 * Checks generated city layouts as plain data, without building a scene. Most cases run over the
 * same table of sizes, from a single block to eight by eight, and include one whose block counts
 * fall below one and must be raised to it. They compare layouts by seed, walk the road graph, and
 * test footprints, props and lanes against the streets. A last case fixes one size and seed and
 * counts what that city contains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <vector>

#include "content/city/CityGenerator.h"

namespace {

using namespace content::city;

CityParams Params(int bx, int bz, float blockSize, uint32_t seed) {
  CityParams p;
  p.blocksX = bx;
  p.blocksZ = bz;
  p.blockSize = blockSize;
  p.seed = seed;
  return p;
}

// Everything the seed decides, flattened, so two layouts compare in one expectation.
std::vector<float> Fingerprint(const CityLayout& c) {
  // Values are appended in layout order, so a reordered list counts as a difference just as a
  // moved building does. Floats are compared exactly, which suits a generator that must repeat
  // itself to the bit.
  std::vector<float> out;
  for (const Lot& l : c.lots)
    out.insert(out.end(), {float(l.kind), l.area.min.x, l.area.min.y, l.front.x, l.front.y});
  for (const Building& b : c.buildings)
    out.insert(out.end(), {b.footprint.min.x, b.footprint.min.y, float(b.footprintClass), float(b.floors),
                           float(b.facade), float(b.roof), float(b.climbable)});
  for (const Interior& in : c.interiors) out.insert(out.end(), {in.door.x, in.door.y});
  for (const Prop& p : c.props) out.insert(out.end(), {float(p.kind), p.position.x, p.position.y, p.scale});
  return out;
}

// Segment areas are listed separately from the crossings, so the crossings need squares of their
// own to catch a building that juts into a corner.
std::vector<Rect> JunctionSquares(const CityLayout& c) {
  std::vector<Rect> out;
  for (const Junction& j : c.junctions) out.push_back(Rect::Around(j.centre, glm::vec2(c.roadWidth)));
  return out;
}

// Sizes the modes may ask for, the free-play city, and parameters that need clamping.
const CityParams kSizes[] = {Params(8, 8, 48, 7), Params(3, 2, 48, 11), Params(1, 1, 48, 3),
                             Params(2, 5, 30, 5), Params(4, 4, 90, 9),  Params(0, -3, 1, 2)};

TEST(CityGeneratorTest, SameSeedRepeatsTheCityAndAnotherSeedChangesIt) {
  for (const CityParams& p : kSizes) {
    // The layout is generated afresh for each side of the comparison, so state carried over from
    // one call to the next would show up as a difference.
    const std::vector<float> first = Fingerprint(GenerateCity(p));
    EXPECT_EQ(first, Fingerprint(GenerateCity(p))) << p.blocksX << "x" << p.blocksZ;
    CityParams other = p;
    other.seed = p.seed + 1;
    EXPECT_NE(first, Fingerprint(GenerateCity(other))) << p.blocksX << "x" << p.blocksZ;
  }
}

TEST(CityGeneratorTest, EveryStreetIsReachableFromEveryOther) {
  for (const CityParams& p : kSizes) {
    const CityLayout city = GenerateCity(p);
    const kit::RoadGraph g = BuildRoadGraph(city);
    // Block counts are raised to at least 1, and n blocks need n + 1 lines of junctions. The 0 by
    // -3 entry becomes one block with 2 * 2 = 4 junctions, and 8 by 8 gives 81.
    const int columns = std::max(1, p.blocksX) + 1, rows = std::max(1, p.blocksZ) + 1;
    ASSERT_EQ(g.nodeCount(), columns * rows);
    EXPECT_EQ(g.edgeCount(), static_cast<int>(city.segments.size()));
    // A breadth-first walk from junction 0. If it reaches as many junctions as the graph holds,
    // the streets are all connected.
    std::vector<bool> seen(static_cast<size_t>(g.nodeCount()), false);
    std::queue<int> open;
    open.push(0);
    seen[0] = true;
    int reached = 1;
    while (!open.empty()) {
      const int n = open.front();
      open.pop();
      for (int m : g.neighbours(n)) {
        if (seen[static_cast<size_t>(m)]) continue;
        // Marked when queued, not when taken out, so a junction with several visited neighbours is
        // still counted once.
        seen[static_cast<size_t>(m)] = true;
        ++reached;
        open.push(m);
      }
    }
    EXPECT_EQ(reached, g.nodeCount()) << p.blocksX << "x" << p.blocksZ;
  }
}

TEST(CityGeneratorTest, NothingStandsOnAStreetOrOnAnotherBuilding) {
  for (const CityParams& p : kSizes) {
    const CityLayout city = GenerateCity(p);
    // Ordinary buildings and walk-in interiors go into one list, so an interior overlapping a
    // building is caught as well as two buildings overlapping.
    std::vector<Rect> built;
    for (const Building& b : city.buildings) built.push_back(b.footprint);
    for (const Interior& in : city.interiors) built.push_back(in.footprint);
    std::vector<Rect> streets = JunctionSquares(city);
    for (const RoadSegment& s : city.segments) streets.push_back(s.area);
    for (size_t i = 0; i < built.size(); ++i) {
      const Rect& a = built[i];
      for (const Rect& s : streets) ASSERT_FALSE(a.Overlaps(s)) << "building " << i << " on a street";
      // Starting at i + 1 tests each pair once and keeps a footprint from being compared with
      // itself.
      for (size_t j = i + 1; j < built.size(); ++j) ASSERT_FALSE(a.Overlaps(built[j])) << i << " and " << j;
      // Inside the sidewalk ring of some block.
      const bool inBlock = std::any_of(city.blocks.begin(), city.blocks.end(), [&](const Block& b) {
        // Two opposite corners are enough: the rectangles are axis-aligned, so when both corners
        // lie inside, the whole footprint does.
        return b.inner.Contains(a.min) && b.inner.Contains(a.max);
      });
      EXPECT_TRUE(inBlock) << "building " << i << " of " << p.blocksX << "x" << p.blocksZ << " at " << a.min.x
                           << "," << a.min.y << " " << a.max.x << "," << a.max.y;
    }
    // Street furniture, trees and bays keep off the carriageway.
    for (const Prop& prop : city.props)
      for (const Rect& st : streets)
        ASSERT_FALSE(st.Contains(prop.position)) << "prop kind " << int(prop.kind);
    // Lanes run along their own segment, inside its kerbs.
    for (const Lane& l : city.lanes) {
      // The lane names its segment by index, so this also ties the lane to the right street and
      // not just to some street.
      const Rect& area = city.segments[static_cast<size_t>(l.segment)].area;
      EXPECT_TRUE(area.Contains(l.start) && area.Contains(l.end));
    }
  }
}

// The free-play city holds what the game expects to find in it.
TEST(CityGeneratorTest, FreePlayCityHasEveryKindOfPlace) {
  const CityLayout city = GenerateCity(Params(8, 8, 48, 7));
  // 8 * 8 blocks.
  EXPECT_EQ(city.blocks.size(), 64u);
  // Four lanes for each segment.
  EXPECT_EQ(city.lanes.size(), city.segments.size() * 4);
  const auto count = [&](auto pred) { return std::count_if(city.props.begin(), city.props.end(), pred); };
  EXPECT_EQ(count([](const Prop& p) { return p.kind == PropKind::HelicopterPad; }), 1);
  EXPECT_GT(count([](const Prop& p) { return p.kind == PropKind::ParkingBay; }), 0);
  EXPECT_GT(count([](const Prop& p) { return p.kind == PropKind::StreetLamp; }), 100);
  EXPECT_GE(city.interiors.size(), 2u);
  EXPECT_TRUE(std::any_of(city.buildings.begin(), city.buildings.end(),
                          [](const Building& b) { return b.climbable; }));
  EXPECT_TRUE(std::any_of(city.blocks.begin(), city.blocks.end(),
                          [](const Block& b) { return b.kind == BlockKind::Park; }));
  // Finds the lowest and the tallest building by floor count. The bounds below demand a real
  // spread, with something of 4 floors or fewer and something of 14 or more.
  const auto [lo, hi] =
      std::minmax_element(city.buildings.begin(), city.buildings.end(),
                          [](const Building& a, const Building& b) { return a.floors < b.floors; });
  EXPECT_LE(lo->floors, 4);
  EXPECT_GE(hi->floors, 14);
  for (const Interior& in : city.interiors) {
    EXPECT_GE(in.wallThickness, 0.5f);
    EXPECT_GT(in.doorWidth, 2.0f);
  }
}

}  // namespace
