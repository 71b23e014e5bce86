/*
 * Keeps a car's lamps in step with its driver and the city's night. Awake looks for the city's
 * map, and LateUpdate then follows its night flag, if there is a map, and writes the tail lamps'
 * level anew each frame. The spot lights switch only through SetHeadlights.
 */
#include "content/vehicles/CarLights.h"

#include "content/city/CityBuilder.h"
#include "content/vehicles/VehicleMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace content::vehicles {

namespace {
// Below this the car counts as standing: pressing back there means reverse, not brake.
constexpr float kRollingKmh = 1.0f;
constexpr float kPedal = 0.05f;
}  // namespace

void CarLights::Awake() {
  city_ = engine::GameObject::FindObjectOfType<city::CityMap>();
  const city::CityMap* map = city_.get();
  SetHeadlights(map ? map->night : headlightsOn_);
}

void CarLights::SetHeadlights(bool on) {
  headlightsOn_ = on;
  for (auto& light : headlights) {
    if (engine::Light* l = light.get()) l->SetEnabled(on);
  }
  if (tailLamp) SetLampLevel(*tailLamp, tailColour, tailLevel());
}

bool CarLights::braking() const {
  const kit::WheeledVehicle* v = vehicle.get();
  // A parked car holds its hand brake without anyone at the pedals.
  if (!v || v->driveMode() == kit::DriveMode::Parked) return false;
  const kit::DriveInput& in = v->lastInput();
  const float rolling = v->forwardSpeed();
  // With the throttle at -0.5, a forward speed of 30 counts as braking and a speed of 0.5 does
  // not.
  if (in.throttle < -kPedal && rolling > kRollingKmh) return true;
  if (in.throttle > kPedal && rolling < -kRollingKmh) return true;
  return in.handBrake && v->speed() > kRollingKmh;
}

float CarLights::tailLevel() const {
  if (braking()) return kBrakeLevel;
  return headlightsOn_ ? kNightTailLevel : kTailLevel;
}

void CarLights::LateUpdate() {
  // Inside a city the map wins: a SetHeadlights call that disagrees with it is undone at the next
  // LateUpdate.
  if (const city::CityMap* map = city_.get(); map && map->night != headlightsOn_) SetHeadlights(map->night);
  if (tailLamp) SetLampLevel(*tailLamp, tailColour, tailLevel());
}

void SetNightLights(bool night) {
  for (CarLights* lights : engine::GameObject::FindObjectsOfType<CarLights>(true))
    lights->SetHeadlights(night);
}

}  // namespace content::vehicles
