/*
 * Turns a finished city layout into a tree of game objects with meshes, colliders and tags.
 * BuildCity makes the palette and shapes, lets Builder::Run place ground, streets, blocks,
 * buildings, interiors and props in named groups, then attaches the map data and the lamp lights
 * to the root. Cull distances, far meshes and navigation areas follow, as they work on the
 * finished tree or on the layout. Merging the scenery is left to the scene that asked for the
 * city.
 */
#include "content/city/CityBuilder.h"

#include "content/city/CityBatching.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityNavAreas.h"
#include "content/city/CityNight.h"
#include "content/city/CityParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Material.h"

namespace content::city {
namespace {

using engine::GameObject;

constexpr float kCapHeight = 0.6f;    // roof slab with its parapet
constexpr float kCapOverhang = 0.3f;  // beyond the walls on each side

// Good for one Run: it borrows the layout, palette and shapes, which must outlive it, and gathers
// lamp positions in parts_ along the way.
class Builder {
 public:
  Builder(const CityLayout& layout, const CityPalette& palette, CityShapes& shapes)
      : parts_{layout, palette, shapes}, layout_(layout), pal_(palette), shapes_(shapes) {}

  GameObject* Run() {
    GameObject* root = Node("City", nullptr, {0, 0, 0});
    Ground(Node("Ground", root, {0, 0, 0}));
    Streets(Node("Streets", root, {0, 0, 0}));
    Blocks(Node("Blocks", root, {0, 0, 0}));
    GameObject* buildings = Node("Buildings", root, {0, 0, 0});
    for (const Building& b : layout_.buildings) BuildingObject(b, buildings);
    GameObject* interiors = Node("Interiors", root, {0, 0, 0});
    for (const Interior& in : layout_.interiors) InteriorObject(in, interiors);
    GameObject* props = Node("Props", root, {0, 0, 0});
    for (const Prop& p : layout_.props) BuildProp(p, props, parts_);
    return root;
  }

  // Read this after Run, because the list belongs to parts_, which is handed to BuildProp with
  // each prop. It is a reference into the builder, so a caller that keeps it has to copy it.
  const std::vector<glm::vec3>& lampHeads() const { return parts_.lampHeads; }

 private:
  void Ground(GameObject* group) {
    // One solid floor under the city and its woods; the asphalt is painted over the city, fields
    // beyond run on to the horizon.
    GameObject* floor = Node("GroundCollider", group, {0, -0.5f, 0});
    // Adds 240 m to both dimensions: a city 400 m wide gets a floor of 640 m, with walls at 320 m
    // either side of the origin. The floor is 1 m thick and centred at -0.5, which puts its top at
    // height 0.
    const glm::vec2 size = layout_.bounds.size() + 240.0f;
    AddBoxCollider(floor, {0, 0, 0}, {size.x, 1.0f, size.y});
    // Invisible walls round the solid floor, so nothing drives off the edge of the world.
    const glm::vec2 half = size * 0.5f;
    // Each wall is 2 m thick, centred on the floor's edge, and reaches from height 0 to 10.
    for (const glm::vec2 side : {glm::vec2{1, 0}, glm::vec2{-1, 0}, glm::vec2{0, 1}, glm::vec2{0, -1}}) {
      GameObject* edge = Node("WorldEdge", group, {side.x * half.x, 5.0f, side.y * half.y});
      AddBoxCollider(edge, {0, 0, 0}, side.x != 0 ? glm::vec3{2, 10, size.y} : glm::vec3{size.x, 10, 2});
    }
    const glm::vec2 c = layout_.bounds.centre();
    Part("Asphalt", group, shapes_.ground, pal_.asphalt, {c.x, 0, c.y});
    // Lies 3 cm below the asphalt so the two planes do not flicker where they overlap.
    Part("Fields", group, shapes_.field, pal_.field, {c.x, -0.03f, c.y});
  }

  void Streets(GameObject* group) {
    for (const RoadSegment& s : layout_.segments) {
      const glm::vec2 c = s.area.centre();
      // One markings mesh serves both directions: as it is for roads along X, turned by 90 degrees
      // for the others.
      Part("RoadMarkings", group, shapes_.roadMarkings, pal_.marking, {c.x, 0, c.y}, glm::vec3(1),
           s.alongX ? 0.0f : 90.0f);
    }
  }

  void Blocks(GameObject* group) {
    for (const Block& b : layout_.blocks) {
      const glm::vec2 c = b.area.centre();
      GameObject* slab = Part("Block", group, shapes_.blockSlab, pal_.paving, {c.x, 0, c.y});
      AddFloorCollider(slab, b.area.size(), layout_.sidewalkHeight);
      if (b.kind == BlockKind::Park) Park(b, group);
    }
    for (const Lot& l : layout_.lots) {
      const glm::vec2 c = l.area.centre();
      // Parking lots are asphalt; around buildings and shops the lot is a lawn behind a paved edge.
      const bool parking = l.kind == LotKind::Parking;
      // The surface is 1 m smaller than the lot each way, so half a metre of paving shows on every
      // side, and kLotLift raises it clear of the slab beneath.
      Part(parking ? "ParkingLot" : "Yard", group,
           shapes_.Plane(l.area.size() - 1.0f, parking ? kAsphaltTile : kLawnTile),
           parking ? pal_.asphalt : pal_.lawn, OnGround(c, layout_.sidewalkHeight + kLotLift));
    }
  }

  void Park(const Block& b, GameObject* group) {
    // Lawns in the four corners between the paths.
    const glm::vec2 c = b.inner.centre();
    // The 3 m taken off is the width of the crossing paths. With an inner size of 63 m each lawn
    // is 30 m wide and centred 16.5 m from the middle, so it runs from 1.5 m to 31.5 m.
    const glm::vec2 quad = (b.inner.size() - 3.0f) * 0.5f;
    for (const glm::vec2 s : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1}}) {
      const glm::vec2 at = c + s * (quad + 3.0f) * 0.5f;
      GameObject* lawn = Part("Lawn", group, shapes_.Plane(quad, kLawnTile), pal_.lawn,
                              OnGround(at, layout_.sidewalkHeight + kLotLift));
      // Longer grass standing on the mown lawn (buried under snow in winter); blades are many, so
      // they cast no shadows.
      if (pal_.style == CityStyle::Snow) continue;
      engine::GrassSettings grass;
      grass.area = quad;
      grass.count = 500;
      // The corner term gives 0, 2, 4 and 6 for the four corners, so lawns of one park differ. The
      // + 3 keeps it from going negative, which would make the cast from float to unsigned
      // undefined.
      grass.seed =
          static_cast<uint32_t>(b.column * 131 + b.row * 17) + static_cast<uint32_t>(s.x + 2 * s.y + 3);
      grass.minHeight = 0.2f;
      grass.maxHeight = 0.45f;
      grass.width = 0.12f;
      auto* field = Node("Grass", lawn, {0, 0, 0})->AddComponent<engine::GrassRenderer>(grass);
      field->SetSharedMaterial(pal_.grass);
      field->SetCastShadows(false);
    }
  }

  // Stacks one mesh per storey and covers the stack with one or two box colliders instead of one
  // per floor. A negative setbackFloor means the building keeps its width all the way up.
  void BuildingObject(const Building& b, GameObject* group) {
    const glm::vec2 c = b.footprint.centre();
    GameObject* root = Node("Building", group, OnGround(c, parts_.ground()), b.yawDegrees);
    const size_t lower = static_cast<size_t>(b.footprintClass);
    const size_t upper = b.setbackFloor >= 0 ? static_cast<size_t>(b.setbackClass) : lower;
    const float storey = layout_.storeyHeight;
    // With 10 floors and setbackFloor 6, floors 0 to 5 use the wide footprint and floors 6 to 9
    // the narrow one.
    const int lowFloors = b.setbackFloor >= 0 ? b.setbackFloor : b.floors;
    const auto facade = static_cast<size_t>(b.facade);
    for (int f = 0; f < b.floors; ++f) {
      const size_t cls = f < lowFloors ? lower : upper;
      const MaterialPtr& m = f == 0 ? pal_.shopfronts[facade] : pal_.facades[facade][WindowSet(b, f)];
      Part("Storey", root, shapes_.storeys[cls], m, {0, storey * static_cast<float>(f), 0});
    }
    const glm::vec2 low = kFootprintClasses[lower], high = kFootprintClasses[upper];
    const float lowTop = storey * static_cast<float>(lowFloors), top = storey * static_cast<float>(b.floors);
    AddBoxCollider(root, {0, lowTop * 0.5f, 0}, {low.x, lowTop, low.y});
    Cap(root, low, lowTop);
    if (upper != lower) {
      GameObject* tower = Node("Tower", root, {0, 0, 0});
      // Covers only the part above the setback: with 4 m storeys and the floors above, lowTop is
      // 24 and top is 40, so this box is 16 m high and centred at 32.
      AddBoxCollider(tower, {0, (lowTop + top) * 0.5f, 0}, {high.x, top - lowTop, high.y});
      Cap(root, high, top);
    }
    // The details stand on top of the cap, hence the added kCapHeight.
    RoofDetails(b, root, high, top + kCapHeight);
    if (b.climbable) {
      // A stone pier up the front (local +Z) the player can climb, its ledges showing the holds.
      const float depth = 0.4f, face = low.y * 0.5f + depth;
      // The pier's back touches the wall, its front stands 0.4 m out, and it ends at the top of
      // the lower part, not of the tower.
      GameObject* climb = SolidPart("ClimbWall", root, shapes_.box, pal_.climbWall,
                                    {0, lowTop * 0.5f, face - depth * 0.5f}, {3.0f, lowTop, depth});
      climb->SetTag(kTagClimb);
      // Ledges stop half a metre short of the top: for 8 m of wall they sit at 1.6, 3.2, 4.8 and
      // 6.4.
      for (float y = 1.6f; y < lowTop - 0.5f; y += 1.6f)
        Part("Ledge", root, shapes_.box, pal_.roofTrim, {0, y, face + 0.1f}, {3.4f, 0.16f, 0.2f});
    }
  }

  // Which pattern of lit windows a storey shows: fixed by where the building stands and the floor.
  static size_t WindowSet(const Building& b, int floor) {
    // Rounding down to whole metres gives the hash integers to work on; it uses no random state,
    // so the same layout shows the same windows each time.
    const glm::ivec2 cell = glm::ivec2(glm::floor(b.footprint.centre()));
    uint32_t h = static_cast<uint32_t>(cell.x) * 73856093u ^ static_cast<uint32_t>(cell.y) * 19349663u ^
                 static_cast<uint32_t>(floor) * 83492791u;
    // The shifts bring high bits down into the low ones before the remainder is taken. Unsigned
    // arithmetic wraps, so overflow is harmless, and the result is a valid index from 0 to
    // kWindowLightSets - 1.
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) % static_cast<uint32_t>(kWindowLightSets);
  }

  // A light parapet around the roof and the dark roof surface inside it.
  void Cap(GameObject* root, glm::vec2 size, float y) {
    SolidPart("Parapet", root, shapes_.box, pal_.roofTrim, {0, y + kCapHeight * 0.5f, 0},
              {size.x + 2 * kCapOverhang, kCapHeight, size.y + 2 * kCapOverhang});
    // The parapet is a full box and not a ring, so the roof box is raised 2 cm to show above it.
    // Being 0.3 m inside the walls while the parapet overhangs by 0.3 m, it leaves a light rim 0.6
    // m wide.
    Part("Roof", root, shapes_.box, pal_.roof, {0, y + kCapHeight * 0.5f + 0.02f, 0},
         {size.x - 0.6f, kCapHeight, size.y - 0.6f});
  }

  // Here y is the surface the details stand on, so a part resting on it is centred at y plus half
  // its own height.
  void RoofDetails(const Building& b, GameObject* root, glm::vec2 size, float y) {
    const glm::vec2 h = size * 0.5f;
    switch (b.roof) {
      case RoofKind::Plain:
        SolidPart("RoofAccess", root, shapes_.box, pal_.roofTrim, {h.x * 0.4f, y + 1.2f, h.y * 0.3f},
                  {3, 2.4f, 3});
        break;
      case RoofKind::Machinery:
        // Units are 2 m wide and 2.6 m apart, which leaves 0.6 m between them.
        for (int i = 0; i < 3; ++i)
          SolidPart("AirCon", root, shapes_.box, pal_.machinery,
                    {-h.x * 0.5f + static_cast<float>(i) * 2.6f, y + 0.7f, -h.y * 0.35f}, {2, 1.4f, 1.6f});
        break;
      case RoofKind::WaterTank:
        // The tank spans 1.2 m to 4 m above the roof, starting exactly where its 1.2 m legs end.
        SolidPart("WaterTank", root, shapes_.cylinder, pal_.tank, {-h.x * 0.35f, y + 2.6f, h.y * 0.3f},
                  {3, 2.8f, 3});
        for (const float dx : {-1.0f, 1.0f})
          Part("TankLeg", root, shapes_.box, pal_.lampPole, {-h.x * 0.35f + dx, y + 0.6f, h.y * 0.3f},
               {0.2f, 1.2f, 0.2f});
        break;
      case RoofKind::Antenna:
        SolidPart("RoofAccess", root, shapes_.box, pal_.roofTrim, {0, y + 1.2f, 0}, {3, 2.4f, 3});
        // The mast is 6 m long and starts at 2.4 m, the top of the access box under it.
        Part("Antenna", root, shapes_.cylinder, pal_.lampPole, {0, y + 2.4f + 3.0f, 0}, {0.2f, 6, 0.2f});
        break;
    }
  }

  // Four walls on the sidewalk level, the front one split around the door, a roof slab on top.
  void InteriorObject(const Interior& in, GameObject* group) {
    const glm::vec2 c = in.footprint.centre();
    // The yaw turns local +Z to the street side. At 90 or 270 degrees local X runs along world Z,
    // so the footprint's sides are swapped below: 12 by 8 facing +X becomes 8 wide and 12 deep.
    const float yaw = in.front.x > 0 ? 90.0f : in.front.x < 0 ? 270.0f : in.front.y > 0 ? 0.0f : 180.0f;
    GameObject* root = Node("Interior", group, OnGround(c, parts_.ground()), yaw);
    // Local +Z is the front; the size in the building's own axes.
    const glm::vec2 size =
        in.front.x != 0 ? glm::vec2{in.footprint.size().y, in.footprint.size().x} : in.footprint.size();
    const float t = in.wallThickness, hgt = in.height, hx = size.x * 0.5f, hz = size.y * 0.5f;
    const MaterialPtr& wall = pal_.stucco[static_cast<size_t>(in.facade)];
    // Every wall piece gets the walk-in tag, as do the roof and counter; a new solid part of the
    // interior needs it too.
    const auto Wall = [&](glm::vec3 at, glm::vec3 scale) {
      SolidPart("Wall", root, shapes_.box, wall, at, scale)->SetTag(kTagWalkIn);
    };
    Wall({0, hgt * 0.5f, -hz + t * 0.5f}, {size.x, hgt, t});
    // The side walls are shorter by two wall thicknesses, so they fit between front and back
    // without overlapping them.
    Wall({-hx + t * 0.5f, hgt * 0.5f, 0}, {t, hgt, size.y - 2 * t});
    Wall({hx - t * 0.5f, hgt * 0.5f, 0}, {t, hgt, size.y - 2 * t});
    // A front 10 m wide with a 2 m door leaves two pieces of 4 m, centred at -3 and 3.
    const float side = (size.x - in.doorWidth) * 0.5f;
    Wall({-hx + side * 0.5f, hgt * 0.5f, hz - t * 0.5f}, {side, hgt, t});
    Wall({hx - side * 0.5f, hgt * 0.5f, hz - t * 0.5f}, {side, hgt, t});
    const float doorHeight = 3.0f;
    // Fills the wall above the door, so the interior has to be higher than 3 m or this piece would
    // have no height. At 4 m it is 1 m high and centred at 3.5.
    Wall({0, (doorHeight + hgt) * 0.5f, hz - t * 0.5f}, {in.doorWidth, hgt - doorHeight, t});
    SolidPart("Roof", root, shapes_.box, pal_.roof, {0, hgt + 0.2f, 0}, {size.x + 0.4f, 0.4f, size.y + 0.4f})
        ->SetTag(kTagWalkIn);
    // An awning over the door and a sign above it, so the way in reads from the street.
    Part("Awning", root, shapes_.box, pal_.awning, {0, doorHeight + 0.25f, hz + 0.7f},
         {in.doorWidth + 2.0f, 0.12f, 1.4f});
    // The remainder keeps the facade number within the car paints, which are borrowed for sign
    // colours.
    Part("Sign", root, shapes_.box, pal_.carPaints[static_cast<size_t>(in.facade) % kCarPaintCount],
         {0, hgt - 0.5f, hz + 0.05f}, {size.x * 0.6f, 0.7f, 0.12f});
    Part("Floor", root, shapes_.box, pal_.wood, {0, kLotLift + 0.02f, 0},
         {size.x - 2 * t, 0.02f, size.y - 2 * t});
    // A frame round the door, and a counter and shelves inside that show through it.
    for (const float x : {-0.5f, 0.5f})
      Part("DoorFrame", root, shapes_.box, pal_.roofTrim,
           {x * (in.doorWidth + 0.2f), doorHeight * 0.5f, hz + 0.02f}, {0.2f, doorHeight, t + 0.1f});
    Part("DoorFrame", root, shapes_.box, pal_.roofTrim, {0, doorHeight + 0.1f, hz + 0.02f},
         {in.doorWidth + 0.6f, 0.2f, t + 0.1f});
    SolidPart("Counter", root, shapes_.box, pal_.wood, {hx * 0.35f, 0.5f, -hz * 0.35f},
              {size.x * 0.35f, 1.0f, 0.8f})
        ->SetTag(kTagWalkIn);
    for (const float y : {0.6f, 1.4f, 2.2f})
      Part("Shelf", root, shapes_.box, pal_.awning, {0, y, -hz + t + 0.25f}, {size.x * 0.6f, 0.08f, 0.5f});
  }

  CityParts parts_;
  const CityLayout& layout_;
  const CityPalette& pal_;
  CityShapes& shapes_;
};

}  // namespace

// The palette and shapes are locals the builder only borrows; the map keeps its own copies of the
// layout and palette, so nothing the caller passed in has to stay alive.
GameObject* BuildCity(const CityLayout& layout, CityStyle style) {
  const CityPalette palette = MakePalette(style);
  CityShapes shapes = MakeShapes(layout);
  Builder builder(layout, palette, shapes);
  GameObject* root = builder.Run();
  auto* map = root->AddComponent<CityMap>();
  map->layout = layout;
  map->roads = BuildRoadGraph(layout);
  map->style = style;
  map->night = style == CityStyle::Night;
  map->palette = palette;
  auto* lamps = root->AddComponent<StreetLampLights>();
  lamps->lamps = builder.lampHeads();
  // The lamp component is added in every style, with its positions, but is enabled only at night.
  lamps->SetEnabled(map->night);
  SetCullDistances(root);
  // Needs the same shapes object the builder used, since far versions are found by mesh address.
  SetFarShapes(root, shapes);
  AddNavigationAreas(layout, root);
  return root;
}

}  // namespace content::city
