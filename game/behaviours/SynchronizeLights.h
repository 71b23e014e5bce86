#pragma once
// Hands up to two lights to a custom shader: after the frame's updates, each light's direction
// (its forward, negated) and colour go into the object's material vectors.

#include "engine/core/Object.h"

#include "engine/core/Component.h"

namespace engine {
class Light;
}  // namespace engine

namespace game {

class SynchronizeLights : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> light0;
  engine::Ref<engine::Light> light1;

  void LateUpdate() override;
};

}  // namespace game
