#pragma once
// A light: directional (sun, moon) or local (point, spot). The renderer uses a few per frame: the
// directional ones first, then the local ones nearest the drawing camera.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i > 0 ? i : 0.0f; }
  // Where local lights fade to nothing.
  float range() const { return range_; }
  void SetRange(float r) { range_ = r > 0 ? r : 0.0f; }
  // Full cone angle of a spot light, in degrees.
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = glm::clamp(degrees, 1.0f, 179.0f); }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }

  // The way the light travels: the transform's forward axis.
  glm::vec3 direction() const;

 private:
  LightType type_ = LightType::Directional;
  glm::vec4 color_{1.0f};
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine
