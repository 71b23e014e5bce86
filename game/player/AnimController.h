#pragma once
// The rider's animation on a bike: the bike's speed picks idle, accelerating or cruising, and its
// lean picks the turn clips, scrubbed by how far the bike leans. It sits on the rider's model, under
// the bike whose physics body it reads.

#include "engine/core/Component.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class AnimController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void Update() override;
};

}  // namespace game
