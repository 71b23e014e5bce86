#pragma once
// `checkpoint`: the plain car-side checkpoint handler. A gate touched scores 50 and is gone; the
// reset point stays where it was.

#include "engine/core/Component.h"

namespace game {

// NOLINTNEXTLINE(readability-identifier-naming): the game's own name, kept as written.
class checkpoint : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
