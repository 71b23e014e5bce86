#pragma once
// Hides its body 3 s (scaled) after the first frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DestroyByme : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Body;

  void Start() override;

 private:
  engine::Coroutine HideBody();
};

}  // namespace game
