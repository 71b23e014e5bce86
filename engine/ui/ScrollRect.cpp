#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

bool ScrollRect::Rects(UiRect& contentPx, UiRect& viewPx, glm::vec2& pixelsPerUnit) const {
  RectTransform* c = content.get();
  if (!c) return false;
  GameObject& vpObject = viewport ? viewport->gameObject() : gameObject();
  viewPx = UiLayout::Resolve(vpObject).state.pixelRect();
  const NodeState cs = UiLayout::Resolve(c->gameObject()).state;
  contentPx = cs.pixelRect();
  // anchoredPosition is in the parent's units: the content's own scale does not apply to it.
  const glm::vec3 ls = c->transform().localScale();
  pixelsPerUnit = cs.scale / glm::vec2(ls.x == 0 ? 1.0f : ls.x, ls.y == 0 ? 1.0f : ls.y);
  return pixelsPerUnit.x != 0 && pixelsPerUnit.y != 0;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  UiRect c, v;
  glm::vec2 ppu;
  if (!Rects(c, v, ppu)) return {0, 0};
  glm::vec2 n{0, 0};
  const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
  if (hiddenX > 0) n.x = (v.x - c.x) / hiddenX;
  if (hiddenY > 0) n.y = (v.y - c.y) / hiddenY;
  return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  UiRect c, v;
  glm::vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  n = glm::clamp(n, glm::vec2(0), glm::vec2(1));
  glm::vec2 delta{0, 0};
  const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
  if (hiddenX > 0) delta.x = (v.x - n.x * hiddenX) - c.x;
  if (hiddenY > 0) delta.y = (v.y - n.y * hiddenY) - c.y;
  content->anchoredPosition += delta / ppu;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::MoveContentBy(glm::vec2 pixels) {
  UiRect c, v;
  glm::vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  glm::vec2 d{horizontal ? pixels.x : 0.0f, vertical ? pixels.y : 0.0f};
  // Content smaller than the viewport stays where it is along that axis.
  if (c.width <= v.width) {
    d.x = 0;
  } else {
    d.x = std::clamp(d.x, v.xMax() - c.xMax(), v.x - c.x);
  }
  if (c.height <= v.height) {
    d.y = 0;
  } else {
    d.y = std::clamp(d.y, v.yMax() - c.yMax(), v.y - c.y);
  }
  content->anchoredPosition += d / ppu;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!content) return;
  dragStartContent_ = content->anchoredPosition;
  dragStartPointer_ = e.position;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!content || !UiLayout::GroupsInteractable(gameObject())) return;
  // Follow the pointer from where the drag began, so the content stays under the finger.
  UiRect c, v;
  glm::vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  const glm::vec2 wanted = dragStartContent_ + (e.position - dragStartPointer_) / ppu;
  MoveContentBy((wanted - content->anchoredPosition) * ppu);
}

void ScrollRect::OnScroll(const PointerEventData&, float wheelDelta) {
  if (!content || !UiLayout::GroupsInteractable(gameObject())) return;
  UiRect c, v;
  glm::vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  // Wheel up shows what lies above: the content moves down. A list that only scrolls sideways
  // takes the wheel sideways.
  const float units = wheelDelta * scrollSensitivity;
  const glm::vec2 move = vertical ? glm::vec2(0, -units) : glm::vec2(units, 0);
  MoveContentBy(move * ppu);
}

}  // namespace engine
