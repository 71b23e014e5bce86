#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include <limits>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

template <typename F>
void Guard(F&& f) {
  GuardedCall("UI event", "the event system", std::forward<F>(f));
}

}  // namespace

PointerEventData EventSystem::Event(glm::vec2 pos, glm::vec2 delta, GameObject* hit) const {
  PointerEventData e;
  e.position = pos;
  e.pressPosition = pressPos_;
  e.delta = delta;
  e.dragging = dragging_;
  e.pointerPress = press_;
  e.hit = hit;
  return e;
}

void EventSystem::Reset() {
  press_.reset();
  drag_.reset();
  hover_.reset();
  selected_.reset();
  pressActive_ = dragging_ = eligibleForClick_ = false;
}

void EventSystem::Process() {
  const glm::vec2 pos = Input::mousePosition();
  const glm::vec2 delta = havePos_ ? pos - lastPos_ : glm::vec2(0);
  lastPos_ = pos;
  havePos_ = true;

  const UiEntry* entry = ui_.Layout().Raycast(pos);
  GameObject* hit = entry ? entry->go : nullptr;
  Hover(hit);
  const bool pressed = Input::GetMouseButtonDown(0);
  if (pressed) {
    Press(hit, pos);
  } else if (pressActive_ && Input::GetMouseButton(0) && delta != glm::vec2(0)) {
    DragStep(hit, pos, delta);
  }
  if (pressActive_ && Input::GetMouseButtonUp(0)) {
    // What the press handlers changed this frame decides where the release lands.
    if (pressed) {
      const UiEntry* again = ui_.Layout().Raycast(pos);
      hit = again ? again->go : nullptr;
    }
    Release(hit, pos);
  }
  if (const float wheel = Input::mouseScrollDelta(); wheel != 0) {
    if (auto [h, go] = FindHandler<IScrollHandler>(hit); h) {
      const PointerEventData e = Event(pos, delta, hit);
      Guard([&] { h->OnScroll(e, wheel); });
    }
  }
  Navigate();
}

void EventSystem::Hover(GameObject* hit) {
  Selectable* now = FindHandler<Selectable>(hit).first;
  Selectable* before = hover_.get();
  if (before && before != now) before->hovered_ = false;
  // Set every frame: a control switched off and on again forgot it was under the pointer.
  if (now) now->hovered_ = true;
  hover_ = now;
}

void EventSystem::Press(GameObject* hit, glm::vec2 pos) {
  pressPos_ = pos;
  pressActive_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  // Focus belongs to the keys and the pad; a touch ends it, so the pad's South button (also the
  // jump button) never fires a control the player last touched.
  selected_.reset();
  auto [down, downGo] = FindHandler<IPointerDownHandler>(hit);
  press_ = downGo ? downGo : FindHandler<IPointerClickHandler>(hit).second;
  auto [drag, dragGo] = FindHandler<IDragHandler>(hit);
  drag_ = dragGo;
  useThreshold_ = drag ? drag->UsesDragThreshold() : true;
  if (down) {
    const PointerEventData e = Event(pos, {0, 0}, hit);
    Guard([&] { down->OnPointerDown(e); });
  }
}

void EventSystem::DragStep(GameObject* hit, glm::vec2 pos, glm::vec2 delta) {
  GameObject* dragGo = drag_.get();
  IDragHandler* h = HandlerOn<IDragHandler>(dragGo);
  if (!h) return;
  if (!dragging_) {
    if (useThreshold_ && glm::distance(pos, pressPos_) < kDragThreshold) return;
    dragging_ = true;
    const PointerEventData begin = Event(pos, delta, hit);
    Guard([&] { h->OnBeginDrag(begin); });
    // A drag taken by another object (a list scrolled by a press on one of its buttons) ends
    // the press: that button is released and will not click.
    if (GameObject* pressGo = press_.get(); pressGo != dragGo) {
      if (auto* up = HandlerOn<IPointerUpHandler>(pressGo)) Guard([&] { up->OnPointerUp(begin); });
      eligibleForClick_ = false;
      press_.reset();
    }
    h = HandlerOn<IDragHandler>(drag_.get());
    if (!h) return;
  }
  const PointerEventData e = Event(pos, delta, hit);
  Guard([&] { h->OnDrag(e); });
}

void EventSystem::Release(GameObject* hit, glm::vec2 pos) {
  const PointerEventData e = Event(pos, {0, 0}, hit);
  GameObject* pressGo = press_.get();
  if (auto* up = HandlerOn<IPointerUpHandler>(pressGo)) Guard([&] { up->OnPointerUp(e); });
  auto [click, clickGo] = FindHandler<IPointerClickHandler>(hit);
  if (click && pressGo && eligibleForClick_ && clickGo == pressGo) Guard([&] { click->OnPointerClick(e); });
  if (dragging_) {
    if (auto* h = HandlerOn<IDragHandler>(drag_.get())) Guard([&] { h->OnEndDrag(e); });
  }
  press_.reset();
  drag_.reset();
  pressActive_ = dragging_ = eligibleForClick_ = false;
}

void EventSystem::Navigate() {
  glm::vec2 dir{0, 0};
  if (Input::GetKeyDown(Key::Up) || Input::GetPadButtonDown(PadButton::DPadUp)) {
    dir = {0, 1};
  } else if (Input::GetKeyDown(Key::Down) || Input::GetPadButtonDown(PadButton::DPadDown)) {
    dir = {0, -1};
  } else if (Input::GetKeyDown(Key::Left) || Input::GetPadButtonDown(PadButton::DPadLeft)) {
    dir = {-1, 0};
  } else if (Input::GetKeyDown(Key::Right) || Input::GetPadButtonDown(PadButton::DPadRight)) {
    dir = {1, 0};
  }
  const bool submit = Input::GetButtonDown("Submit");
  if (dir == glm::vec2(0) && !submit) return;

  // Candidates: controls a player can see and reach, on menu canvases (the HUD's own buttons are
  // driven by touch and keys of their own), not covered by anything at their centre.
  const UiSnapshot& snap = ui_.Layout();
  std::vector<const UiSelectableEntry*> candidates;
  const UiSelectableEntry* current = nullptr;
  for (const UiSelectableEntry& s : snap.selectables()) {
    if (!s.interactable || s.selectable->navigation != Navigation::Automatic) continue;
    if (s.canvasOrder < CanvasOrder::Panels) continue;
    const UiEntry* top = snap.Raycast(s.pixelRect.center());
    if (FindHandler<Selectable>(top ? top->go : nullptr).first != s.selectable) continue;
    candidates.push_back(&s);
    if (s.selectable == selected_.get()) current = &s;
  }

  if (dir != glm::vec2(0)) {
    const UiSelectableEntry* next = nullptr;
    if (current) {
      bool used = false;
      Guard([&] { used = current->selectable->OnMove(dir); });
      if (!used) {
        // Nearest in the direction, preferring those straight ahead.
        float best = 0;
        const glm::vec2 from = current->pixelRect.center();
        for (const UiSelectableEntry* c : candidates) {
          if (c == current) continue;
          const glm::vec2 d = c->pixelRect.center() - from;
          const float along = glm::dot(dir, d);
          const float len = glm::length(d);
          if (along <= 0 || len <= 0) continue;
          const float score = along / (len * len);
          if (score > best) {
            best = score;
            next = c;
          }
        }
      }
    } else {
      // Nothing focused yet: start at the top left of the topmost canvas.
      for (const UiSelectableEntry* c : candidates) {
        if (!next || c->canvasOrder > next->canvasOrder ||
            (c->canvasOrder == next->canvasOrder &&
             (c->pixelRect.yMax() > next->pixelRect.yMax() ||
              (c->pixelRect.yMax() == next->pixelRect.yMax() && c->pixelRect.x < next->pixelRect.x)))) {
          next = c;
        }
      }
    }
    if (next) {
      selected_ = next->selectable;
      current = next;
    }
  }
  if (submit && current && current->selectable == selected_.get()) {
    Selectable* s = current->selectable;
    Guard([&] { s->OnSubmit(); });
  }
}

}  // namespace engine
