#pragma once
// The big map's drag area: the map opens over the player's icon and moves with the finger
// (dragging right moves the camera left).

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Camera;
}

namespace game {

class MoveMap : public engine::UiBehaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  engine::Ref<engine::Camera> bigMapView;
  glm::vec3 offset{0};
  glm::vec3 currentStartPosition{0};
  glm::vec3 curScreenPoint{0};

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;

 private:
  bool started_ = false;
};

}  // namespace game
