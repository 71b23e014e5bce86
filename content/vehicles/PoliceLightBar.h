#pragma once
// The police car's roof bar: red and blue halves taking turns, with a beacon light that throws
// the lit half's colour around the car.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

namespace content::vehicles {

class PoliceLightBar : public engine::Behaviour {
 public:
  static constexpr glm::vec4 kRed{1.0f, 0.1f, 0.08f, 1};
  static constexpr glm::vec4 kBlue{0.1f, 0.3f, 1.0f, 1};
  static constexpr float kDimLevel = 0.2f;

  // Seconds each half stays lit.
  float period = 0.25f;
  bool flashing = true;
  // This car's own lamp materials.
  std::shared_ptr<engine::Material> redLamp;
  std::shared_ptr<engine::Material> blueLamp;
  engine::Ref<engine::Light> beacon;

  bool redLit() const { return flashing && !blueTurn_; }
  bool blueLit() const { return flashing && blueTurn_; }

  void Start() override;
  void Update() override;

 private:
  void Show();
  float clock_ = 0;
  bool blueTurn_ = false;
};

}  // namespace content::vehicles
