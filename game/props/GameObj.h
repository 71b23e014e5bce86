#pragma once
// A prop that knocks over once: the first frame its body's box collider is found switched on
// (something else in the scene switches it), its animation controller's "Knock" is set.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class GameObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Body;
  engine::Ref<engine::Animator> Anim;
  bool temp = true;

  void Update() override;
};

}  // namespace game
