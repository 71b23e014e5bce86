#include "game/player/OnDrag.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {

glm::vec3 PointerWorld(const engine::Camera& camera, glm::vec2 pointer, float depth) {
  return camera.ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

}  // namespace

void OnDrag::Start() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera) {
    screenBounds = camera->ScreenToWorldPoint({static_cast<float>(engine::Display::width()),
                                               static_cast<float>(engine::Display::height()),
                                               camera->transform().position().z});
  }
  if (const auto* renderer = gameObject().GetComponent<engine::Renderer>())
    objectSize = renderer->bounds().extents;
}

// A press starts a drag only on the object itself, as the pointer sees it on screen.
bool OnDrag::UnderPointer(glm::vec2 pointer) const {
  const engine::Camera* camera = engine::Camera::main();
  const auto* renderer = gameObject().GetComponent<engine::Renderer>();
  if (!camera || !renderer) return false;
  const engine::Bounds b = renderer->bounds();
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 at =
        b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const glm::vec3 screen = camera->WorldToScreenPoint(at);
    if (screen.z <= 0) return false;  // behind the camera
    lo = glm::min(lo, glm::vec2(screen));
    hi = glm::max(hi, glm::vec2(screen));
  }
  return pointer.x >= lo.x && pointer.x <= hi.x && pointer.y >= lo.y && pointer.y <= hi.y;
}

void OnDrag::Update() {
  const glm::vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) dragging_ = UnderPointer(pointer);
  if (!engine::Input::GetMouseButton(0)) dragging_ = false;
  if (!dragging_) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  glm::vec3 at = PointerWorld(*camera, pointer, screenBounds.z);
  // The corner's point is the screen's top right, mirrored (both signs negative) when a
  // perspective camera looks from behind its depth; either way the screen spans ± its size.
  const glm::vec2 edge = glm::abs(glm::vec2(screenBounds)) - glm::vec2(objectSize);
  at.x = std::clamp(at.x, std::min(-edge.x, edge.x), std::max(-edge.x, edge.x));
  at.y = std::clamp(at.y, std::min(-edge.y, edge.y), std::max(-edge.y, edge.y));
  // The object keeps its own depth: at the camera's depth it would sit in the camera's plane.
  at.z = transform().position().z;
  transform().SetPosition(at);
}

}  // namespace game
