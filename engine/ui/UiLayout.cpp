/*
 * Turns a tree of UI objects into window-pixel rectangles with the clip, fade and interaction
 * state they inherit. Gather picks the relevant components off one object and Enter combines them
 * with the parent's state, so a parent must be entered before its children. Resolve runs that step
 * along a single path, while UiSnapshot runs it over whole subtrees and records graphics and
 * selectables in drawing order. Layout also writes: Enter stores positions and scales in the
 * transforms and updates anchoredPosition and synced_.
 */
#include "engine/ui/UiLayout.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The layout looks at every component of every UI object several times a frame; a dynamic_cast
// each time costs more than the whole layout. Whether a class is a UI component is fixed per
// class, so it is asked once per class and remembered by the class's type_info.
UiBehaviour* AsUi(Component* c) {
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* t = &typeid(*c);
  // A remembered false counts too, so classes outside the UI also skip the dynamic_cast. The
  // static_cast holds because the key is the object's exact dynamic class.
  if (auto it = known.find(t); it != known.end()) return it->second ? static_cast<UiBehaviour*>(c) : nullptr;
  UiBehaviour* ui = dynamic_cast<UiBehaviour*>(c);
  known.emplace(t, ui != nullptr);
  return ui;
}

}  // namespace

// The first component of each kind wins. A disabled group, graphic or selectable leaves its slot
// to a later enabled one, but a rect, canvas or scroll is taken even when disabled, so callers
// check the canvas themselves.
NodeParts UiLayout::Gather(const GameObject& go) {
  NodeParts p;
  const auto& comps = go.components();
  // Component 0 is always the object's Transform.
  for (size_t i = 1; i < comps.size(); ++i) {
    UiBehaviour* ui = AsUi(comps[i].get());
    if (!ui) continue;
    // The casts below are unchecked: a class must report a role only if it derives from that
    // role's type.
    switch (ui->uiRole()) {
      case UiRole::Layout:
        if (!p.rect) p.rect = static_cast<RectTransform*>(ui);
        break;
      case UiRole::Canvas:
        if (!p.canvas) p.canvas = static_cast<Canvas*>(ui);
        break;
      case UiRole::Group:
        if (!p.group && ui->isActiveAndEnabled()) p.group = static_cast<CanvasGroup*>(ui);
        break;
      case UiRole::Graphic:
        if (!p.graphic && ui->isActiveAndEnabled()) p.graphic = static_cast<Graphic*>(ui);
        break;
      case UiRole::Scroll:
        if (!p.scroll) p.scroll = static_cast<ScrollRect*>(ui);
        break;
      case UiRole::Selectable:
        if (!p.selectable && ui->isActiveAndEnabled()) p.selectable = static_cast<Selectable*>(ui);
        break;
      case UiRole::Other: break;
    }
  }
  return p;
}

NodeState UiLayout::Enter(const NodeState& parent, GameObject& go, const NodeParts& parts,
                          Canvas* layoutRoot) {
  NodeState s = parent;
  Transform& tr = go.transform();
  if (layoutRoot) {
    // The canvas fills the window; its transform maps canvas units to pixels, so every world
    // position below it reads in window pixels.
    const float sf = layoutRoot->scaleFactor();
    const glm::vec2 px(static_cast<float>(Display::width()), static_cast<float>(Display::height()));
    const glm::vec2 size = px / sf;
    // Nothing from above the outermost canvas carries over. In a 1920x1080 window at scale factor
    // 2, the origin is (960, 540) and the rectangle (-480, -270, 960, 540), which maps back to
    // pixels 0 to 1920 and 0 to 1080.
    s = NodeState{};
    s.origin = px * 0.5f;
    s.scale = glm::vec2(sf);
    s.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    const glm::vec3 lp = tr.localPosition();
    if (lp.x != s.origin.x || lp.y != s.origin.y) tr.SetLocalPosition({s.origin, lp.z});
    const glm::vec3 ls = tr.localScale();
    if (ls.x != sf || ls.y != sf) tr.SetLocalScale({sf, sf, ls.z});
  } else if (RectTransform* rt = parts.rect) {
    const glm::vec3 lp = tr.localPosition();
    const glm::vec2 lp2(lp.x, lp.y);
    // A position other than the last one stored here means the transform was moved from outside.
    // Adding the difference to anchoredPosition keeps that move, which the write below would
    // otherwise undo: synced at x 10 and found at 15 adds 5.
    if (lp2 != rt->synced_) rt->anchoredPosition += lp2 - rt->synced_;
    const UiRect& pr = parent.rect;
    // With a parent rectangle of (-50, -50, 100, 100), anchors 0 and 1 span -50 to 50, and a
    // sizeDelta of -20 leaves a size of 80. Equal anchors span nothing, so sizeDelta is then the
    // size itself.
    const glm::vec2 aMin = pr.min() + rt->anchorMin * pr.size();
    const glm::vec2 aMax = pr.min() + rt->anchorMax * pr.size();
    const glm::vec2 size = aMax - aMin + rt->sizeDelta;
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    if (pivotPos != lp2) tr.SetLocalPosition({pivotPos, lp.z});
    rt->synced_ = pivotPos;
    const glm::vec3 ls = tr.localScale();
    // The pivot is placed with the parent's scale alone; the object's own scale affects its
    // rectangle and its children, not where its pivot lands.
    s.origin = parent.origin + parent.scale * pivotPos;
    s.scale = parent.scale * glm::vec2(ls.x, ls.y);
    s.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  }
  // Objects without a RectTransform take their parent's rectangle as it is.

  if (const CanvasGroup* g = parts.group) {
    // Groups only tighten going down: alpha 0.5 inside 0.5 gives 0.25, and a child group cannot
    // switch back on what an outer one switched off.
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  if (const ScrollRect* sr = parts.scroll) {
    const RectTransform* vp = sr->viewport.get();
    s.viewport = vp ? &vp->gameObject() : &go;
  }
  // The viewport may be this object or one further down, so the pending pointer travels with the
  // state until it matches. This must follow the rectangle's calculation, as the clip is taken
  // from it; nested views keep only the overlap.
  if (s.viewport == &go) {
    const UiRect r = s.pixelRect();
    s.clip = s.clipped ? UiRect::Intersect(s.clip, r) : r;
    s.clipped = true;
    s.viewport = nullptr;
  }
  return s;
}

// The path runs from the object upwards, so index 0 is `go` and the last canvas found is the
// outermost. Objects above that canvas are skipped; with no canvas the whole path is entered from
// a default state and shown stays false.
UiLayout::Chain UiLayout::Resolve(GameObject& go) {
  std::vector<GameObject*> path;
  for (Transform* t = &go.transform(); t; t = t->parent()) path.push_back(&t->gameObject());
  std::vector<NodeParts> parts(path.size());
  int rootIndex = -1;
  for (size_t i = 0; i < path.size(); ++i) {
    parts[i] = Gather(*path[i]);
    if (parts[i].canvas) rootIndex = static_cast<int>(i);
  }
  Chain c;
  bool canvasesEnabled = true;
  for (int i = 0; i <= rootIndex; ++i) {
    Canvas* cv = parts[static_cast<size_t>(i)].canvas;
    if (!cv) continue;
    canvasesEnabled = canvasesEnabled && cv->isActiveAndEnabled();
    // The nearest canvas that overrides sorting wins, and the outermost is the fallback.
    if (!c.sortRoot && (cv->overrideSorting || i == rootIndex)) c.sortRoot = cv;
  }
  int top = static_cast<int>(path.size()) - 1;
  NodeState s;
  if (rootIndex >= 0) {
    c.layoutRoot = parts[static_cast<size_t>(rootIndex)].canvas;
    s = Enter(s, *path[static_cast<size_t>(rootIndex)], parts[static_cast<size_t>(rootIndex)], c.layoutRoot);
    top = rootIndex - 1;
  }
  for (int i = top; i >= 0; --i)
    s = Enter(s, *path[static_cast<size_t>(i)], parts[static_cast<size_t>(i)], nullptr);
  c.state = s;
  c.shown = rootIndex >= 0 && canvasesEnabled && go.activeInHierarchy();
  return c;
}

// Only canvases on objects above are examined, enabled or not. With none there, ancestorsEnabled
// receives true; the pointer may be null.
bool UiLayout::IsSortRoot(const Canvas& canvas, bool* ancestorsEnabled) {
  bool enabled = true;
  bool nested = false;
  for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    for (Canvas* above : t->gameObject().GetComponents<Canvas>()) {
      nested = true;
      enabled = enabled && above->isActiveAndEnabled();
    }
  }
  if (ancestorsEnabled) *ancestorsEnabled = enabled;
  return !nested || canvas.overrideSorting;
}

bool UiLayout::GroupsInteractable(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->isActiveAndEnabled() && !g->interactable) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------

void UiSnapshot::Build(std::span<Canvas* const> roots, const Selectable* focused) {
  // Rebuilding invalidates entry pointers handed out by an earlier Raycast.
  entries_.clear();
  selectables_.clear();
  focused_ = focused;
  for (Canvas* canvas : roots) {
    GameObject& go = canvas->gameObject();
    Transform* parent = go.transform().parent();
    bool nested = false;
    for (Transform* t = parent; t && !nested; t = t->parent())
      nested = t->gameObject().GetComponent<Canvas>();
    if (!nested) {
      Visit(go, NodeState{}, canvas, true, canvas->sortingOrder);
    } else {
      // A nested canvas that stacks on its own is still laid out inside its parents.
      Visit(go, UiLayout::Resolve(parent->gameObject()).state, nullptr, true, canvas->sortingOrder);
    }
  }
}

// Visits an object before its children and siblings in order, so children land above their parent
// and later siblings above earlier ones. Raycast relies on this order.
void UiSnapshot::Visit(GameObject& go, const NodeState& parent, Canvas* layoutRoot, bool walkRoot,
                       int order) {
  if (!go.activeSelf()) return;
  const NodeParts parts = UiLayout::Gather(go);
  // A canvas with its own sorting is walked separately by Build, and a disabled one hides its
  // whole subtree. walkRoot exempts the starting canvas, which would otherwise drop out of its own
  // walk.
  if (!walkRoot && parts.canvas && (parts.canvas->overrideSorting || !parts.canvas->isActiveAndEnabled()))
    return;
  const NodeState s = UiLayout::Enter(parent, go, parts, layoutRoot);
  if (parts.selectable) {
    parts.selectable->RefreshVisual(s.interactable, parts.selectable == focused_, parts.graphic);
    selectables_.push_back(
        {parts.selectable, s.pixelRect(), s.interactable && parts.selectable->interactable, order});
  }
  if (parts.graphic) entries_.push_back({&go, parts.graphic, s, order});
  const auto& kids = go.transform().children();
  for (size_t i = 0; i < kids.size(); ++i) Visit(kids[i]->gameObject(), s, nullptr, false, order);
}

const UiEntry* UiSnapshot::Raycast(glm::vec2 pixel) const {
  // Entries are stored lowest first, so the search runs backwards and the first match is the
  // topmost.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const UiEntry& e = *it;
    if (!e.graphic->raycastTarget || !e.state.blocksRaycasts) continue;
    if (!e.state.InsideClip(pixel) || !e.state.pixelRect().Contains(pixel)) continue;
    return &e;
  }
  return nullptr;
}

}  // namespace engine
