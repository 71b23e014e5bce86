#include "content/freeplay/FreePlayParking.h"

#include <algorithm>
#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityParts.h"
#include "content/props/VehicleDamage.h"
#include "content/shared/UnlockTables.h"
#include "content/vehicles/BikeModel.h"
#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/ExitDamage.h"
#include "game/player/TouchControls.h"
#include "game/police/CarHitEvents.h"
#include "kit/character/Health.h"
#include "kit/traffic/RoadUser.h"
#include "kit/traffic/TrafficBody.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/traffic/VehicleThreatSource.h"
#include "kit/vehicles/BikeController.h"
#include "kit/vehicles/CarController.h"

namespace content {

namespace {

using engine::GameObject;

// Where the player starts: the bays nearest to it are filled first.
constexpr glm::vec2 kStart{0, -20};
constexpr size_t kBayCars = 5;
// Kerbside places: a parked car's centre line off the kerb, one car length and a gap apart, and
// the ends of every street left free for its crossings.
constexpr float kKerbGap = 1.4f;
constexpr float kSpotPitch = 7.0f;
constexpr float kJunctionClear = 6.0f;
// Centre to centre, closer than this another vehicle stands in the way.
constexpr float kCarRoom = 5.5f;
constexpr float kFromPlayer = 1.5f;  // never dropped on the player's feet

glm::quat Facing(float yawDegrees) { return glm::angleAxis(glm::radians(yawDegrees), glm::vec3{0, 1, 0}); }

// Height of the root above the ground when the wheels stand on it at rest.
float RideHeight(const kit::WheeledVehicle& vehicle) {
  if (vehicle.wheels.empty()) return 0.5f;
  const kit::WheelSetup& w = vehicle.wheels.front();
  return w.suspensionRest + w.radius - w.position.y;
}

// A parked vehicle is held kinematic where it is put, so it is put on its wheels.
void StandOn(GameObject& vehicle, float groundY) {
  if (auto* wheeled = vehicle.GetComponent<kit::WheeledVehicle>()) {
    glm::vec3 at = vehicle.transform().position();
    at.y = groundY + RideHeight(*wheeled);
    vehicle.transform().SetPosition(at);
  }
}

void Ready(GameObject& vehicle) {
  if (!vehicle.GetComponent<kit::VehicleRecord>()) vehicle.AddComponent<kit::VehicleRecord>();
  if (!vehicle.GetComponent<kit::TrafficBody>()) vehicle.AddComponent<kit::TrafficBody>();
  // Traffic must not drive into it, parked or driven by the player; people get out of its way.
  if (!vehicle.GetComponent<kit::RoadUser>()) {
    auto* user = vehicle.AddComponent<kit::RoadUser>();
    const bool bike = vehicle.GetComponent<kit::BikeController>() != nullptr;
    user->radius = bike ? 0.5f : 1.0f;
    user->halfLength = bike ? 0.6f : 1.4f;
  }
  if (!vehicle.GetComponent<kit::VehicleThreatSource>()) vehicle.AddComponent<kit::VehicleThreatSource>();
}

// Empty bays (no parked shell on them), nearest to the start first.
std::vector<city::Prop> EmptyBays(const city::CityLayout& layout) {
  std::vector<city::Prop> bays;
  for (const city::Prop& p : layout.props) {
    if (p.kind != city::PropKind::ParkingBay) continue;
    const bool taken = std::any_of(layout.props.begin(), layout.props.end(), [&](const city::Prop& q) {
      return q.kind == city::PropKind::ParkedCar && glm::length(q.position - p.position) < 0.5f;
    });
    if (!taken) bays.push_back(p);
  }
  std::sort(bays.begin(), bays.end(), [](const city::Prop& a, const city::Prop& b) {
    return glm::length(a.position - kStart) < glm::length(b.position - kStart);
  });
  return bays;
}

void BayCars(const city::CityLayout& layout, std::vector<GameObject*>& made) {
  constexpr std::array<vehicles::CarShape, kBayCars> kKinds = {
      vehicles::CarShape::Sports, vehicles::CarShape::Suv, vehicles::CarShape::Hatchback,
      vehicles::CarShape::Pickup, vehicles::CarShape::Sedan};
  const std::vector<city::Prop> bays = EmptyBays(layout);
  const float lot = layout.sidewalkHeight + city::kLotLift;
  for (size_t i = 0; i < std::min(bays.size(), kBayCars); ++i) {
    kit::CarBuild build;
    build.name = "BayCar";
    build.position = {bays[i].position.x, lot + 1, bays[i].position.y};
    build.rotation = Facing(bays[i].yawDegrees);
    GameObject* car = vehicles::MakeCarModel(kKinds[i], static_cast<uint32_t>(20 + i), build);
    StandOn(*car, lot);
    made.push_back(car);
  }
}

// Across the street from the start street's bike, against the west kerb, facing south.
GameObject* SecondBike(const city::CityLayout& layout) {
  kit::BikeBuild bike;
  bike.name = "Bike";
  bike.position = {-(layout.roadWidth * 0.5f - 1.4f), 0.8f, -14};
  bike.rotation = Facing(190);
  GameObject* made = vehicles::MakeBikeModel(6, bike);
  StandOn(*made, 0);
  return made;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Ours(const engine::Collider& c, const GameObject* ignore) {
  const GameObject& root = c.transform().root()->gameObject();
  return &root == ignore || root.CompareTag("Player");
}

// Anything solid where a car's body would stand: three spheres along it, clear of the road itself.
bool Blocked(const ParkingSpot& spot, const GameObject* ignore) {
  const glm::quat facing = Facing(spot.yawDegrees);
  for (float along : {-1.5f, 0.0f, 1.5f}) {
    const glm::vec3 at = spot.position + glm::vec3(0, 1.1f, 0) + facing * glm::vec3(0, 0, along);
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, 0.9f, engine::LayerMask::kEverything,
                                                              engine::QueryTriggerInteraction::Ignore)) {
      if (!Ours(*c, ignore)) return true;
    }
  }
  return false;
}

}  // namespace

void DressForPlayer(GameObject& vehicle, kit::Health* player) {
  if (auto* car = vehicle.GetComponent<kit::CarController>()) {
    if (!vehicle.GetComponent<game::CarExitDamage>())
      vehicle.AddComponent<game::CarExitDamage>()->playerController = player;
    car->input.SetTouch(std::make_shared<game::TouchDrive>());
  }
  if (auto* bike = vehicle.GetComponent<kit::BikeController>()) {
    if (!vehicle.GetComponent<game::BikeExitDamage>())
      vehicle.AddComponent<game::BikeExitDamage>()->playerController = player;
    bike->input.SetTouch(std::make_shared<game::TouchDrive>());
  }
}

std::vector<ParkingSpot> ParkingSpots(const city::CityLayout& layout) {
  std::vector<ParkingSpot> spots;
  for (const city::RoadSegment& segment : layout.segments) {
    const city::Rect& a = segment.area;
    // Keeping right: eastbound cars stand at the south kerb, northbound ones at the east kerb.
    if (segment.alongX) {
      for (float x = a.min.x + kJunctionClear; x <= a.max.x - kJunctionClear; x += kSpotPitch) {
        spots.push_back({{x, 0, a.min.y + kKerbGap}, 90});
        spots.push_back({{x, 0, a.max.y - kKerbGap}, -90});
      }
    } else {
      for (float z = a.min.y + kJunctionClear; z <= a.max.y - kJunctionClear; z += kSpotPitch) {
        spots.push_back({{a.max.x - kKerbGap, 0, z}, 0});
        spots.push_back({{a.min.x + kKerbGap, 0, z}, 180});
      }
    }
  }
  const float lot = layout.sidewalkHeight + city::kLotLift;
  for (const city::Prop& p : layout.props) {
    if (p.kind == city::PropKind::ParkingBay)
      spots.push_back({{p.position.x, lot, p.position.y}, p.yawDegrees});
  }
  return spots;
}

std::optional<ParkingSpot> FreeSpotNear(std::span<const ParkingSpot> spots, const glm::vec3& near,
                                        const GameObject* ignore, float reach) {
  std::vector<const ParkingSpot*> order;
  for (const ParkingSpot& spot : spots) {
    const float d = FlatDistance(spot.position, near);
    if (d >= kFromPlayer && d <= reach) order.push_back(&spot);
  }
  std::sort(order.begin(), order.end(), [&](const ParkingSpot* a, const ParkingSpot* b) {
    return FlatDistance(a->position, near) < FlatDistance(b->position, near);
  });
  std::vector<glm::vec3> standing;
  for (const kit::VehicleRecord* v : GameObject::FindObjectsOfType<kit::VehicleRecord>()) {
    if (&v->gameObject() != ignore) standing.push_back(v->transform().position());
  }
  for (const ParkingSpot* spot : order) {
    const bool taken = std::any_of(standing.begin(), standing.end(), [&](const glm::vec3& at) {
      return FlatDistance(at, spot->position) < kCarRoom;
    });
    if (!taken && !Blocked(*spot, ignore)) return *spot;
  }
  return std::nullopt;
}

GameObject* ParkForPlayer(const InPlayVehicleRow& row, const ParkingSpot& spot, kit::Health* player) {
  GameObject* made = nullptr;
  if (row.car) {
    kit::CarBuild build;
    build.name = "SummonedCar";
    build.position = spot.position + glm::vec3(0, 1, 0);
    build.rotation = Facing(spot.yawDegrees);
    made = vehicles::MakeCarModel(*row.car, row.paintSeed, build);
  } else {
    kit::BikeBuild build;
    build.name = "SummonedBike";
    build.position = spot.position + glm::vec3(0, 0.8f, 0);
    build.rotation = Facing(spot.yawDegrees);
    made = vehicles::MakeBikeModel(row.paintSeed, build);
  }
  if (!made) return nullptr;
  StandOn(*made, spot.position.y);
  Ready(*made);
  DressForPlayer(*made, player);
  if (made->GetComponent<kit::CarController>()) {
    game::AddFrontTrigger(*made);
    AddVehicleDamage();  // dresses the cars still without it: this one
  }
  return made;
}

std::vector<GameObject*> AddFreePlayParking(const city::CityLayout& layout, GameObject& startCar) {
  std::vector<GameObject*> ready{&startCar};
  BayCars(layout, ready);
  ready.push_back(SecondBike(layout));
  const size_t ours = ready.size();
  auto add = [&](GameObject& go) {
    const auto* record = go.GetComponent<kit::VehicleRecord>();
    if (record && record->status == kit::VehicleStatus::AI) return;  // traffic's own
    if (std::find(ready.begin(), ready.begin() + static_cast<std::ptrdiff_t>(ours), &go) ==
        ready.begin() + static_cast<std::ptrdiff_t>(ours)) {
      // The start street's kerbside vehicles, dropped onto the road by their builder.
      StandOn(go, 0);
      ready.push_back(&go);
    }
    Ready(go);
  };
  for (kit::CarController* car : GameObject::FindObjectsOfType<kit::CarController>()) add(car->gameObject());
  for (kit::BikeController* bike : GameObject::FindObjectsOfType<kit::BikeController>())
    add(bike->gameObject());
  return ready;
}

}  // namespace content
