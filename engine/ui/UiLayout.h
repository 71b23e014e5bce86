#pragma once
// Layout of the UI tree: from each canvas down, every object's rectangle in window pixels, the
// clip rectangle of the scroll views it sits in, and the combined canvas-group state. The same
// step serves drawing, hit-testing and the questions game code asks (where is this rectangle),
// so what is drawn is exactly what takes the clicks. No graphics API is touched.

#include <glm/glm.hpp>

#include <span>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;
class ScrollRect;
class Selectable;

struct NodeState {
  glm::vec2 origin{0.0f};  // window pixel of the object's pivot
  glm::vec2 scale{1.0f};   // window pixels per local unit
  UiRect rect;             // local units, pivot at the origin
  UiRect clip;             // window pixels; meaningful when clipped
  bool clipped = false;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  const GameObject* viewport = nullptr;  // a scroll view's viewport further down, to clip at

  UiRect pixelRect() const {
    return UiRect::FromMinMax(origin + scale * rect.min(), origin + scale * rect.max());
  }
  glm::vec2 ToPixels(glm::vec2 local) const { return origin + scale * local; }
  bool InsideClip(glm::vec2 p) const { return !clipped || clip.Contains(p); }
};

// The UI components of one object that the layout cares about.
struct NodeParts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  ScrollRect* scroll = nullptr;
  Selectable* selectable = nullptr;
};

struct UiLayout {
  static NodeParts Gather(const GameObject& go);
  // The state of `go` given its parent's; layoutRoot is the canvas when `go` is the outermost one.
  static NodeState Enter(const NodeState& parent, GameObject& go, const NodeParts& parts, Canvas* layoutRoot);

  struct Chain {
    NodeState state;
    Canvas* layoutRoot = nullptr;  // outermost canvas above (or on) the object
    Canvas* sortRoot = nullptr;    // the canvas whose stacking order the object draws with
    bool shown = false;            // active, under a canvas, every canvas on the way enabled
  };
  // Lays out the path from the outermost canvas down to `go`.
  static Chain Resolve(GameObject& go);
  // Whether the canvas stacks on its own, and whether every canvas above it is enabled.
  static bool IsSortRoot(const Canvas& canvas, bool* ancestorsEnabled);
  // No enabled canvas group on the object or above it forbids interaction.
  static bool GroupsInteractable(const GameObject& go);
};

struct UiEntry {
  GameObject* go = nullptr;
  Graphic* graphic = nullptr;
  NodeState state;
  int canvasOrder = 0;
};

struct UiSelectableEntry {
  Selectable* selectable = nullptr;
  UiRect pixelRect;
  bool interactable = false;  // its own flag and every canvas group above
  int canvasOrder = 0;
};

// Every drawn graphic of one moment, lowest first, plus the selectables met on the way.
class UiSnapshot {
 public:
  // roots: canvases that stack on their own, already in stacking order.
  void Build(std::span<Canvas* const> roots, const Selectable* focused);
  const std::vector<UiEntry>& entries() const { return entries_; }
  const std::vector<UiSelectableEntry>& selectables() const { return selectables_; }
  // Topmost raycast target at the pixel, honouring clips and groups that let clicks through.
  const UiEntry* Raycast(glm::vec2 pixel) const;

 private:
  void Visit(GameObject& go, const NodeState& parent, Canvas* layoutRoot, bool walkRoot, int order);

  std::vector<UiEntry> entries_;
  std::vector<UiSelectableEntry> selectables_;
  const Selectable* focused_ = nullptr;
};

}  // namespace engine
