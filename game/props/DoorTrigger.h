#pragma once
// What both kinds of door share: they open while the player stands in their trigger and close when the player
// walks out. They only set the animation controller's "DoorOpen"/"DoorClose" bools; the controller on the
// same object swings the leaf.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class DoorTrigger : public engine::Behaviour {
 public:
  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  // Written at every step the player stays, when set.
  virtual const char* stayLine() const { return nullptr; }

 private:
  engine::Ref<engine::Animator> animator_;
};

}  // namespace game
