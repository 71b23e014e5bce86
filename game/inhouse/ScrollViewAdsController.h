#pragma once
// Slots an in-house view into a scrolling list only when there is something to promote: the view
// leaves the list at once, and comes back at its old position once its catalogue holds an app. A
// view that has nothing a moment after its first frame stays out of the list for good.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ScrollRect;
}

namespace game {

class InHouseManager;

class ScrollViewAdsController : public engine::Behaviour {
 public:
  int childIndex = 0;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Ref<InHouseManager> m_ScrollViewAdd;

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine Place();
};

}  // namespace game
