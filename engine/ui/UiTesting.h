#pragma once
// Helpers for UI tests and scripted runs: click, press, release and drag through engine::Input and
// whole frames, so a test walks the same event path a player's pointer does; find where to point,
// read texts and ask what is shown, by object name. They run on the current engine and need the
// UI system installed.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
}

namespace engine::uitest {

struct UiActionResult {
  bool ok = false;
  std::string error;  // why it could not be done
  explicit operator bool() const { return ok; }
};

// Clicks the button on the object with this name at its centre: pointer down, a frame, pointer
// up, a frame. Fails (with the reason, also logged as an error) when no such button is there, it
// is hidden (inactive, under no canvas or a disabled one, faded out by a canvas group, scrolled
// out of view, off screen), another raycast target covers its centre, or it is not
// interactable. With several objects of that name, the first clickable one is clicked.
UiActionResult ClickButton(std::string_view name);

// The same reasons ClickButton would give, without clicking; empty when it could click.
std::string WhyNotClickable(std::string_view name);

// Where a player would put the pointer to reach an object, found by name or by a slash path from a
// scene root ("MainMenu(Clone)/Panel/Play"), for scripted runs that press and release themselves.
struct PointerTarget {
  GameObject* object = nullptr;  // null: nothing fits, and `error` says why
  glm::vec2 centre{0};           // window pixels, origin bottom-left
  // Another raycast target takes the pointer at the centre: a player pressing there reaches it.
  GameObject* coveredBy = nullptr;
  std::string error;
  explicit operator bool() const { return object != nullptr; }
};
// The first object of that name or path, in hierarchy order, that is active, has an interactable
// control (button, slider, ...) and lies on screen under a shown canvas.
PointerTarget FindInteractable(std::string_view nameOrPath);
// The same without asking for a control: anything shown with a size (a drag area, a wheel).
PointerTarget FindShown(std::string_view nameOrPath);

// One frame each, at a point in window pixels (origin bottom-left).
void PointerDown(glm::vec2 pixel);
void PointerUp(glm::vec2 pixel);
void PointerMove(glm::vec2 pixel);
// Down at `from`, `steps` frames of movement to `to`, up at `to`.
void Drag(glm::vec2 from, glm::vec2 to, int steps = 8);

// The text of the Text on the object with this name, or of the first Text under it (a button's
// label). Shown objects are preferred; hidden ones are read too.
std::optional<std::string> ReadText(std::string_view name);
// An active object of this name is under a shown canvas and not faded out by a canvas group.
bool IsShown(std::string_view name);
// The laid-out rectangle of the first active object of this name, in window pixels.
std::optional<UiRect> ScreenRect(std::string_view name);

}  // namespace engine::uitest
