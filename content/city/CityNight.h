#pragma once
// Night in the city: the street lamps that light the road near the player, and the one switch
// that turns a built city between day and night (sky, moon, fog, windows, lamps, car lamps).

#include <vector>

#include <glm/glm.hpp>

#include "content/city/CityStyle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
}

namespace content::city {

// The renderer lights a frame with a few local lights only, so the city owns a small pool of point
// lights and hangs them under the lamp heads nearest the drawing camera; the rest of the lamps
// only glow. The choice is made again once the camera has moved a little.
class StreetLampLights : public engine::Behaviour {
 public:
  static constexpr int kPoolSize = 5;
  static constexpr float kRange = 16.0f;
  static constexpr float kReselectMetres = 1.0f;

  // World positions of every lamp head.
  std::vector<glm::vec3> lamps;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The lamps the pool sits under now, nearest first (empty while off).
  const std::vector<int>& chosen() const { return chosen_; }
  // Picks the lamps nearest `eye` and moves the pool there.
  void Choose(const glm::vec3& eye);

 private:
  std::vector<engine::Ref<engine::Light>> pool_;
  std::vector<int> chosen_;
  glm::vec3 chosenFor_{1e9f};
};

// Turns the loaded city (and every car lamp in it, also of cars built later) to night or back to
// its day look. Snow cities keep their snow. Without a city it sets the sky and light alone.
void SetCityNight(bool night);

}  // namespace content::city
