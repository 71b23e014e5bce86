#pragma once
// A prop the player shatters by running into it: the broken pieces take its place, one of the
// three breaking sounds plays, and the whole prop goes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace game {

class BreakableObj : public engine::Behaviour {
 public:
  // The broken pieces.
  engine::Template BreakbleObj;
  float breakForce = 0;
  engine::Ref<engine::GameObject> bObj;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
