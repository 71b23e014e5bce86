#pragma once
// A car's lamps: tail lights that glow brighter while the driver brakes, and headlights that
// throw spot lights once night falls. In a generated city the lamps follow the city's night
// (city::SetCityNight), also on cars built later; elsewhere SetNightLights switches every car at
// once, and a car built after that starts with its lamps off until told again.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

namespace kit {
class WheeledVehicle;
}

namespace content::city {
class CityMap;
}

namespace content::vehicles {

class CarLights : public engine::Behaviour {
 public:
  static constexpr float kTailLevel = 0.35f;
  static constexpr float kNightTailLevel = 0.6f;
  static constexpr float kBrakeLevel = 1.0f;

  engine::Ref<kit::WheeledVehicle> vehicle;
  // This car's own tail-lamp material (its level changes with braking).
  std::shared_ptr<engine::Material> tailLamp;
  glm::vec4 tailColour{1.0f, 0.08f, 0.05f, 1};
  std::array<engine::Ref<engine::Light>, 2> headlights;

  void SetHeadlights(bool on);
  bool headlightsOn() const { return headlightsOn_; }
  // The driver is slowing the car: pedal against the way it rolls, or the hand brake in motion.
  bool braking() const;
  float tailLevel() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  bool headlightsOn_ = false;
  engine::Ref<city::CityMap> city_;
};

// Every car lamp in the loaded scenes: on for night, off for day.
void SetNightLights(bool night);

}  // namespace content::vehicles
