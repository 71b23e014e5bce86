#pragma once
// A generated city as plain data: what stands where, before any scene object exists. The builder
// turns it into objects; tests read it headless. Positions are metres on the ground plane (x, z),
// the city centred on the origin, +X east and +Z north.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace content::city {

// Facade families a building may wear.
inline constexpr int kFacadeCount = 6;

struct CityParams {
  int blocksX = 8;
  int blocksZ = 8;
  float blockSize = 48.0f;  // kerb to kerb
  uint32_t seed = 1;
  int lanesPerDirection = 2;
  float laneWidth = 3.2f;
  float sidewalkWidth = 4.0f;
};

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  // Touching edges do not count: neighbours share their borders.
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Rect Shrunk(float by) const { return {min + by, max - by}; }
  static Rect Around(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
  }
};

// A crossing of two streets; its index is its node in the road graph.
struct Junction {
  glm::vec2 centre{0.0f};
  int column = 0;
  int row = 0;
};

// The stretch of street between two neighbouring junctions, kerb to kerb.
struct RoadSegment {
  int from = 0;  // junction indices, `from` the west or south end
  int to = 0;
  bool alongX = true;
  Rect area;
};

// One lane of a segment, driven from `start` to `end`, keeping right.
struct Lane {
  int segment = 0;
  glm::vec2 start{0.0f};
  glm::vec2 end{0.0f};
};

enum class BlockKind { Buildings, Park, Plaza };

struct Block {
  int column = 0;
  int row = 0;
  BlockKind kind = BlockKind::Buildings;
  Rect area;   // kerb to kerb, raised sidewalk included
  Rect inner;  // inside the sidewalk ring
};

enum class LotKind { Building, Interior, Parking };

struct Lot {
  int block = 0;
  LotKind kind = LotKind::Building;
  Rect area;
  glm::vec2 front{0, -1};  // towards the street the lot faces
};

enum class RoofKind { Plain, Machinery, WaterTank, Antenna };

struct Building {
  int lot = 0;
  Rect footprint;
  float yawDegrees = 0;  // 0 or 90: which way the footprint class lies
  int footprintClass = 0;
  int floors = 1;
  // Upper floors step back onto a smaller class from this floor on (-1: no setback).
  int setbackFloor = -1;
  int setbackClass = 0;
  int facade = 0;
  RoofKind roof = RoofKind::Plain;
  bool climbable = false;
  glm::vec2 front{0, -1};
};

// A shop or garage the player can walk into: thick walls, one door gap towards the street.
struct Interior {
  int lot = 0;
  Rect footprint;
  float height = 4.5f;
  float wallThickness = 0.6f;
  float doorWidth = 2.4f;
  glm::vec2 front{0, -1};
  glm::vec2 door{0.0f};    // centre of the gap, on the outer face of the wall
  glm::vec2 inside{0.0f};  // a point in the middle of the room
  int facade = 0;
};

enum class PropKind { Tree, Conifer, StreetLamp, Bench, ParkingBay, HelicopterPad, ParkedCar, TrafficLight };

struct Prop {
  PropKind kind = PropKind::Tree;
  glm::vec2 position{0.0f};
  float yawDegrees = 0;
  float scale = 1;
  int variant = 0;
};

struct CityLayout {
  CityParams params;
  float roadWidth = 0;  // kerb to kerb
  float pitch = 0;      // from one street's centre line to the next
  float storeyHeight = 3.2f;
  float sidewalkHeight = 0.15f;
  Rect bounds;  // the outer kerbs of the ring road
  std::vector<Junction> junctions;
  std::vector<RoadSegment> segments;
  std::vector<Lane> lanes;
  std::vector<Block> blocks;
  std::vector<Lot> lots;
  std::vector<Building> buildings;
  std::vector<Interior> interiors;
  std::vector<Prop> props;
};

}  // namespace content::city
