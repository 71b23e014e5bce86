/*
 * Builds and closes the object tree of a consent screen: a canvas root with a shade and a panel
 * under it. Callers hang their labels on the returned panel and later pass the root back to close
 * the screen.
 */
#include "kit/consent/ConsentUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace kit {

ConsentModal MakeConsentModal(const std::string& rootName, int sortingOrder, glm::vec2 panelSize) {
  engine::Canvas* canvas = engine::MakeCanvas(rootName, sortingOrder);
  engine::GameObject& root = canvas->gameObject();
  engine::DontDestroyOnLoad(&root);
  engine::RectTransform* shade = engine::MakeFullRect(rootName + "Blocker", &root.transform());
  // The alpha of 0.6 darkens the picture behind without hiding it.
  shade->gameObject().AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  engine::Image* panel = engine::MakeImage(rootName + "Panel", &root.transform(), {0, 0}, panelSize,
                                           {0.97f, 0.97f, 0.97f, 1.0f});
  // Both pointers are non-owning and must not be used once the screen has been closed and
  // destroyed.
  return {&root, &panel->transform()};
}

engine::Text* MakeConsentLabel(std::string name, engine::Transform* parent, std::string text, int fontSize,
                               glm::vec2 centre, glm::vec2 size, engine::TextAnchor alignment,
                               engine::FontStyle style) {
  engine::Text* t = engine::MakeText(std::move(name), parent, std::move(text), fontSize, centre, size);
  t->alignment = alignment;
  t->fontStyle = style;
  // Text does not catch clicks, so a label laid over a button leaves the button clickable.
  t->raycastTarget = false;
  return t;
}

void CloseConsentModal(engine::GameObject& root) {
  root.SetActive(false);
  engine::Destroy(&root);
}

}  // namespace kit
