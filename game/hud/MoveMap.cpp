/*
 * Drives the big map camera from pointer events: opening centres it on the player's icon, a press
 * records its position, and each drag step is added to a running shift from there.
 */
#include "game/hud/MoveMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "game/hud/GameUI.h"

namespace game {

// The start height is taken before the first opening places the camera, so it is the scene's.
void MoveMap::Awake() {
  if (bigMapView) currentStartPosition = bigMapView->transform().position();
  started_ = true;
}

void MoveMap::OnEnable() {
  // Without started_, an enable before Awake would place the camera at height 0.
  if (!started_ || !bigMapView) return;
  if (engine::GameObject* icon = GameUI::instPlayerIcon()) {
    const glm::vec3 at = icon->transform().position();
    bigMapView->transform().SetPosition({at.x, currentStartPosition.y, at.z});
  }
}

void MoveMap::OnPointerDown(const engine::PointerEventData& /*e*/) {
  if (!bigMapView) return;
  offset = bigMapView->transform().position();
  curScreenPoint = glm::vec3(0);
}

void MoveMap::OnDrag(const engine::PointerEventData& /*e*/) {
  if (!bigMapView) return;
  const float mx = engine::Input::GetAxis("Mouse X");
  const float my = engine::Input::GetAxis("Mouse Y");
  // With 25 units per axis step, a Mouse X of 2 shifts the camera by -50 in x; its height stays
  // put.
  curScreenPoint = {curScreenPoint.x - 25 * mx, curScreenPoint.y, curScreenPoint.z - 25 * my};
  bigMapView->transform().SetPosition(offset + curScreenPoint);
}

}  // namespace game
