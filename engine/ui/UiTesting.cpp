/*
 * Finds UI objects by name or path, explains why a pointer could not reach them, and drives mouse
 * input through whole engine frames. Lookups gather candidates, check each against a fresh layout
 * and a raycast at its centre, and keep the first refusal as the reason if none fits. Internally
 * an empty string means success, and only then is the centre or target usable. The pointer
 * functions set the input state first and then run a frame, so a click takes two frames.
 */
#include "engine/ui/UiTesting.h"

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {
namespace {

// Alpha at or below this counts as hidden, which also catches a fade that stops just short of
// zero.
constexpr float kHiddenAlpha = 0.001f;

std::vector<GameObject*> Named(std::string_view name, bool includeInactive) {
  std::vector<GameObject*> out;
  GameObject::Walk(includeInactive, [&](GameObject& go) {
    if (go.name() == name) out.push_back(&go);
    return true;
  });
  return out;
}

std::string Quoted(const GameObject& go) { return "'" + go.name() + "'"; }

// Why the object is not shown where a pointer could reach it; empty when it is, and then `centre`
// is the middle of it on screen.
std::string OnScreen(GameObject& go, glm::vec2& centre) {
  // The centre is written only once the object is known to have a size; earlier refusals leave the
  // caller's value alone.
  const UiLayout::Chain chain = UiLayout::Resolve(go);
  if (!chain.layoutRoot) return Quoted(go) + " is under no canvas";
  if (!chain.shown) return Quoted(go) + " is on a disabled canvas";
  if (chain.state.alpha <= kHiddenAlpha) return Quoted(go) + " is faded out by a canvas group (alpha 0)";
  const UiRect r = chain.state.pixelRect();
  if (r.empty()) return Quoted(go) + " has no size";
  centre = r.center();
  const UiRect screen{0, 0, static_cast<float>(Display::width()), static_cast<float>(Display::height())};
  if (!screen.Contains(centre)) return Quoted(go) + " is off screen";
  if (!chain.state.InsideClip(centre)) return Quoted(go) + " is scrolled out of its view";
  return {};
}

// Why a player could not click this button now; empty when they could, and then `centre` is
// where to press.
std::string Reason(UiSystem& ui, GameObject& go, glm::vec2& centre) {
  if (!go.activeInHierarchy()) return Quoted(go) + " is inactive";
  Button* button = go.GetComponent<Button>();
  if (!button) return Quoted(go) + " has no Button";
  if (!button->isActiveAndEnabled()) return Quoted(go) + " has its Button disabled";
  if (std::string why = OnScreen(go, centre); !why.empty()) return why;
  // Laying out again takes in changes made since the last frame. The hit points into the snapshot,
  // so it must be used before the next Layout call.
  const UiEntry* hit = ui.Layout().Raycast(centre);
  if (!hit) return Quoted(go) + " takes no pointer hits at its centre";
  // The hit is often a child, such as a button's label, so the nearest click handler at or above
  // it decides who gets the click. It must sit on this very object.
  GameObject* taker = FindHandler<IPointerClickHandler>(hit->go).second;
  if (taker != &go) return Quoted(go) + " is covered by " + Quoted(*hit->go) + " at its centre";
  if (!button->IsInteractable()) return Quoted(go) + " is not interactable";
  return {};
}

std::string Find(std::string_view name, glm::vec2& centre) {
  UiSystem* ui = UiSystem::Current();
  if (!ui) return "no UI system is installed";
  std::vector<GameObject*> all = Named(name, true);
  if (all.empty()) return "no object named '" + std::string(name) + "'";
  // Prefer active objects with a button, so the reason given is about the likely one.
  std::stable_partition(all.begin(), all.end(),
                        [](GameObject* go) { return go->activeInHierarchy() && go->GetComponent<Button>(); });
  // The first refusal is kept because the sort above put the likeliest object first, but later
  // objects still get their chance.
  std::string first;
  for (GameObject* go : all) {
    std::string why = Reason(*ui, *go, centre);
    if (why.empty()) return {};
    if (first.empty()) first = std::move(why);
  }
  return first;
}

void Frame() { Engine::Get().Frame(); }

// Objects of that name in hierarchy order, or the objects a slash path names under scene roots.
std::vector<GameObject*> Candidates(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) return Named(nameOrPath, true);
  // Only the first slash splits: "Menu/Panel/Play" looks for "Panel/Play" under each root named
  // "Menu", so several roots of that name can each add a candidate.
  const std::string_view rootName = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  std::vector<GameObject*> out;
  GameObject::Walk(true, [&](GameObject& go) {
    if (!go.transform().parent() && go.name() == rootName) {
      if (Transform* t = go.transform().Find(rest)) out.push_back(&t->gameObject());
    }
    return true;
  });
  return out;
}

// Why the pointer cannot reach the object now; empty when it can, and then `target` is filled in.
std::string Reach(UiSystem& ui, GameObject& go, bool needControl, PointerTarget& target) {
  if (!go.activeInHierarchy()) return Quoted(go) + " is inactive";
  if (needControl) {
    const Selectable* control = go.GetComponent<Selectable>();
    if (!control) return Quoted(go) + " has no control to press";
    if (!control->IsInteractable()) return Quoted(go) + " is not interactable";
  }
  glm::vec2 centre{0};
  if (std::string why = OnScreen(go, centre); !why.empty()) return why;
  // The target is filled only after the checks pass, so a refused candidate leaves object null, as
  // Locate's error result needs.
  target.object = &go;
  target.centre = centre;
  target.coveredBy = nullptr;
  if (const UiEntry* hit = ui.Layout().Raycast(centre)) {
    // Being covered is not a refusal here, unlike in Reason: it is reported in coveredBy. The
    // press handler is looked up rather than the click handler, and if nothing handles the press,
    // the graphic that was hit is named.
    GameObject* taker = FindHandler<IPointerDownHandler>(hit->go).second;
    if (taker != &go) target.coveredBy = taker ? taker : hit->go;
  }
  return {};
}

PointerTarget Locate(std::string_view nameOrPath, bool needControl) {
  PointerTarget target;
  UiSystem* ui = UiSystem::Current();
  if (!ui) {
    target.error = "no UI system is installed";
    return target;
  }
  std::string first;
  for (GameObject* go : Candidates(nameOrPath)) {
    std::string why = Reach(*ui, *go, needControl, target);
    if (why.empty()) return target;
    if (first.empty()) first = std::move(why);
  }
  target.error = std::string(needControl ? "no active interactable object '" : "no shown object '") +
                 std::string(nameOrPath) + "'" + (first.empty() ? "" : " (" + first + ")");
  return target;
}

}  // namespace

PointerTarget FindInteractable(std::string_view nameOrPath) { return Locate(nameOrPath, true); }
PointerTarget FindShown(std::string_view nameOrPath) { return Locate(nameOrPath, false); }

std::string WhyNotClickable(std::string_view name) {
  glm::vec2 centre{0};
  return Find(name, centre);
}

UiActionResult ClickButton(std::string_view name) {
  glm::vec2 centre{0};
  std::string why = Find(name, centre);
  if (!why.empty()) {
    // Logged before the string is moved into the result, which would leave it without its text.
    Log::Error("ClickButton: {}", why);
    return {false, std::move(why)};
  }
  PointerDown(centre);
  PointerUp(centre);
  // Success means the button was clickable beforehand and both frames ran; it says nothing about
  // what the click did.
  return {true, {}};
}

void PointerDown(glm::vec2 pixel) {
  Input::SetMousePosition(pixel);
  Input::SetMouseButton(0, true);
  Frame();
}

void PointerUp(glm::vec2 pixel) {
  Input::SetMousePosition(pixel);
  Input::SetMouseButton(0, false);
  Frame();
}

void PointerMove(glm::vec2 pixel) {
  Input::SetMousePosition(pixel);
  Frame();
}

void Drag(glm::vec2 from, glm::vec2 to, int steps) {
  PointerDown(from);
  // At least one step avoids a division by zero. Counting from 1 makes the last move land on `to`:
  // 0 to 80 in 8 steps visits 10, 20 and so on up to 80.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i)
    PointerMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  PointerUp(to);
}

std::optional<std::string> ReadText(std::string_view name) {
  // Active objects are tried first. The second pass includes inactive ones, and also inactive
  // children of active objects.
  for (bool inactive : {false, true}) {
    for (GameObject* go : Named(name, inactive)) {
      if (Text* t = go->GetComponent<Text>()) return t->text;
      if (Text* t = go->GetComponentInChildren<Text>(inactive)) return t->text;
    }
  }
  return std::nullopt;
}

// One matching object is enough. Size, clipping and window bounds are not considered, so an object
// scrolled out of view still counts.
bool IsShown(std::string_view name) {
  for (GameObject* go : Named(name, false)) {
    const UiLayout::Chain c = UiLayout::Resolve(*go);
    if (c.shown && c.state.alpha > kHiddenAlpha) return true;
  }
  return false;
}

std::optional<UiRect> ScreenRect(std::string_view name) {
  // Returns on the first match, without asking whether a canvas shows it.
  for (GameObject* go : Named(name, false)) return UiLayout::Resolve(*go).state.pixelRect();
  return std::nullopt;
}

}  // namespace engine::uitest
