#include "content/freeplay/FreePlayParking.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityParts.h"
#include "content/vehicles/BikeModel.h"
#include "content/vehicles/CarModel.h"
#include "engine/core/GameObject.h"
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

}  // namespace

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
