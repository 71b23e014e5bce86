/*
 * Places the fixed vehicles and people of the starting street and works out the viewpoints and
 * respawn points that go with them. Positions along the street are hand-set z values, while x
 * comes from the generated layout: BlockBeside finds the block, and its street-facing edge is the
 * kerb that Sidewalk and the parking lane measure from. Moving a vehicle or person here can
 * therefore call for a change in the photo spots or spawn points too.
 */
#include "content/shared/StartStreet.h"

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityLayout.h"
#include "content/people/PersonBuilder.h"
#include "content/people/PersonLook.h"
#include "content/vehicles/BikeModel.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/HelicopterModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace content {
namespace {

glm::quat Facing(float yawDegrees) { return glm::angleAxis(glm::radians(yawDegrees), glm::vec3{0, 1, 0}); }

// A block beside the main street (x = 0) at `z`, on its east or west side.
city::Rect BlockBeside(const city::CityLayout& layout, bool east, float z) {
  for (const city::Block& b : layout.blocks) {
    // The near edge has to lie within one road width of x = 0, which rules out blocks further
    // back. With a width of 12, an east block starting at x = 6 fits and one starting at 70 does
    // not. The area's y is the world's z.
    const bool beside = east ? b.area.min.x > 0 && b.area.min.x < layout.roadWidth
                             : b.area.max.x < 0 && b.area.max.x > -layout.roadWidth;
    if (beside && b.area.min.y <= z && b.area.max.y >= z) return b.area;
  }
  // With no such block, a 48 m square centred on z stands in, its near edge half a road width from
  // the middle: for a width of 12 the centre is at 30 and the edge at 6.
  return city::Rect::Around({(east ? 1.0f : -1.0f) * (layout.roadWidth * 0.5f + 24), z}, {48, 48});
}

// A point on the sidewalk along the main street: `z` as given, `fromKerb` metres into the sidewalk.
glm::vec3 Sidewalk(const city::CityLayout& layout, bool east, float z, float fromKerb) {
  const city::Rect block = BlockBeside(layout, east, z);
  // The kerb is the edge nearest the street, so the offset is added in the east and subtracted in
  // the west. With kerbs at 6 and -6, 1.2 m in gives 7.2 and -7.2.
  const float kerb = east ? block.min.x : block.max.x;
  return {kerb + (east ? fromKerb : -fromKerb), layout.sidewalkHeight, z};
}

// The player starts at z = -20 facing north; the junction ahead is in view, and the block beyond.
void Vehicles(const city::CityLayout& layout) {
  // Looked up once at z = 20 and used for the cars and the bike alike, from z = -19 to 30.
  const float kerbLane = BlockBeside(layout, true, 20).min.x - 1.4f;  // against the east kerb
  struct Parked {
    vehicles::CarShape shape;
    uint32_t seed;
    float z;
  };
  const std::array<Parked, 3> parked = {{{vehicles::CarShape::Taxi, 3, 12},
                                         {vehicles::CarShape::Police, 5, 19},
                                         {vehicles::CarShape::Van, 9, 30}}};
  for (const Parked& p : parked) {
    kit::CarBuild build;
    build.name = "ParkedCar";
    build.position = {kerbLane, 1, p.z};
    vehicles::MakeCarModel(p.shape, p.seed, build);
  }
  kit::BikeBuild bike;
  bike.position = {kerbLane, 0.8f, -19};
  bike.rotation = Facing(10);
  vehicles::MakeBikeModel(2, bike);

  // Only the first pad in the list gets a helicopter, and a layout without pads gets none.
  for (const city::Prop& prop : layout.props) {
    if (prop.kind != city::PropKind::HelicopterPad) continue;
    kit::HelicopterBuild heli;
    heli.position = {prop.position.x, 1.5f, prop.position.y};
    heli.rotation = Facing(prop.yawDegrees + 30);
    vehicles::MakeHelicopterModel(4, heli);
    break;
  }
}

void People(const city::CityLayout& layout) {
  // Idle, chatting and calling people along the sidewalk, a police officer on the corner.
  struct Spot {
    bool east;
    float z;
    float fromKerb;
    float yaw;
    bool calling;
  };
  // Three pairs (the first two entries, z 24 and 25.2, z 14 and 15.3) stand about 1.3 m apart with
  // yaws 180 degrees apart, such as -80 and 100. Move both of a pair together.
  const std::array<Spot, 10> spots = {{{true, -17, 1.2f, -80, false},
                                       {true, -15.8f, 1.6f, 100, false},
                                       {true, 9, 2.6f, 200, true},
                                       {true, 16, 1.4f, 250, false},
                                       {true, 24, 2.8f, -100, true},
                                       {true, 25.2f, 2.4f, 80, false},
                                       {false, -16, 1.6f, 60, true},
                                       {false, 8, 1.3f, 170, false},
                                       {false, 14, 2.0f, 90, false},
                                       {false, 15.3f, 2.2f, -90, false}}};
  for (size_t i = 0; i < spots.size(); ++i) {
    const Spot& s = spots[i];
    // Seeds run from 100 to 109, apart from those of the street traffic, which start at 1000.
    engine::GameObject* person =
        people::BuildPerson(people::PersonLook::FromSeed(static_cast<uint32_t>(100 + i)), "Pedestrian");
    person->transform().SetPosition(Sidewalk(layout, s.east, s.z, s.fromKerb));
    person->transform().SetRotation(Facing(s.yaw));
    if (s.calling) {
      if (auto* animator = person->GetComponentInChildren<engine::Animator>())
        animator->SetBool("Call", true);
    }
  }
  engine::GameObject* officer = people::BuildPerson(people::PersonLook::Police(), "PoliceOfficer");
  officer->transform().SetPosition(Sidewalk(layout, true, 21, 1.0f));
  officer->transform().SetRotation(Facing(-110));
}

}  // namespace

std::vector<PhotoSpot> StartStreetPhotoSpots(const city::CityLayout& layout) {
  // The same sum as in Vehicles; the two have to agree, or the first viewpoint misses the parked
  // cars.
  const float kerbLane = BlockBeside(layout, true, 20).min.x - 1.4f;
  // Sidewalk returns a point on the ground, so these lift the camera to eye height and its target
  // to chest height.
  const glm::vec3 eye{0, 1.7f, 0}, chest{0, 1.0f, 0};
  // The parked cars face north: look at their fronts from up the street.
  return {{{kerbLane - 4.6f, 1.5f, 26.0f}, {kerbLane + 0.3f, 0.8f, 15.5f}},
          {Sidewalk(layout, true, 31, 3.8f) + eye, Sidewalk(layout, true, 20, 1.6f) + chest},
          {{-120, 95, -130}, {10, 0, 10}}};
}

std::vector<glm::vec3> StartStreetSpawnPoints(const city::CityLayout& layout) {
  // Starts the player 10 cm above the sidewalk, not level with its surface. The closest standing
  // person is the one at z = 9, five metres along from the point at z = 4, so keep that gap when
  // adding people.
  const glm::vec3 feet{0, 0.1f, 0};
  return {Sidewalk(layout, true, -24, 3.0f) + feet, Sidewalk(layout, false, -24, 3.0f) + feet,
          Sidewalk(layout, true, 4, 3.0f) + feet, Sidewalk(layout, false, 2, 3.0f) + feet};
}

void DressStartStreet(const city::CityLayout& layout) {
  Vehicles(layout);
  People(layout);
}

}  // namespace content
