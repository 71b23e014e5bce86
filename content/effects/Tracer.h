#pragma once
// A bullet's streak, drawn by the LineRenderer on the same object in its local space from the
// origin along +Z. Over its life the tail runs up to the hit while the whole line fades; then
// the object removes itself.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content {

class Tracer : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 0.12f;
  static constexpr glm::vec4 kColor{1.0f, 0.85f, 0.45f, 1.0f};

  explicit Tracer(float length) : length_(length) {}
  void Awake() override;
  void Update() override;

  float length() const { return length_; }
  void SetLength(float metres);
  float age() const { return age_; }

 private:
  void Apply();

  float length_;
  float age_ = 0;
};

}  // namespace content
