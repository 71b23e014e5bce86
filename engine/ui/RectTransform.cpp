/*
 * Answers rectangle queries by resolving the layout at the time of the call, so results follow the
 * current anchors and parents; the setters only write fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

UiRect RectTransform::rect() const { return UiLayout::Resolve(gameObject()).state.rect; }

UiRect RectTransform::screenRect() const { return UiLayout::Resolve(gameObject()).state.pixelRect(); }

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const NodeState s = UiLayout::Resolve(gameObject()).state;
  const float z = transform().position().z;
  const UiRect& r = s.rect;
  // Two opposite corners are converted and the others combine their coordinates, so the result is
  // axis-aligned.
  const glm::vec2 ll = s.ToPixels(r.min()), ur = s.ToPixels(r.max());
  return {glm::vec3(ll.x, ll.y, z), glm::vec3(ll.x, ur.y, z), glm::vec3(ur.x, ur.y, z),
          glm::vec3(ur.x, ll.y, z)};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  // sizeDelta is what the anchors' span lacks: read the parent's span from the current layout.
  GameObject& go = gameObject();
  Transform* parent = go.transform().parent();
  const float parentSize = parent ? UiLayout::Resolve(parent->gameObject()).state.rect.size()[axis] : 0.0f;
  // With a parent span of 400 and anchors at 0.25 and 0.75, a size of 300 gives 300 - 200 = 100.
  // Equal anchors give the size itself.
  sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

}  // namespace engine
