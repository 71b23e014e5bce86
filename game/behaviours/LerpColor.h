#pragma once
// Pulses a colour between two ends with game time: the blend rises for `time` seconds and falls
// for as long, clamped to [0, 1], so with `time` above 1 it holds each end for a while. It colours
// the object's image with `isText`, otherwise its own copy of the mesh's material.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

#include "engine/core/Component.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace game {

class LerpColor : public engine::Behaviour {
 public:
  bool isText = true;
  glm::vec4 StartColor{1.0f};
  glm::vec4 EndColor{1.0f};
  float time = 1;

  void Start() override;
  void Update() override;

  // The blend factor at game time `t`.
  float BlendAt(float t) const;

 private:
  engine::Ref<engine::Image> image_;
  std::shared_ptr<engine::Material> material_;
};

}  // namespace game
