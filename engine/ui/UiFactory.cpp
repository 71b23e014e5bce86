/*
 * Builds UI objects in code by creating a GameObject, adding its components and returning the one
 * the caller will most likely adjust. The image, text and button makers all build on MakeRect, so
 * placement is decided in one place. Names and strings are taken by value and moved along.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas* MakeCanvas(std::string name, int sortingOrder, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

// With equal anchors sizeDelta is the size itself; with spread anchors it is added to the span
// between them. The centre overload uses the first case and MakeFullRect the second, with zero.
RectTransform* MakeRect(std::string name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = anchoredPosition;
  rt->sizeDelta = sizeDelta;
  return rt;
}

RectTransform* MakeRect(std::string name, Transform* parent, glm::vec2 centre, glm::vec2 size) {
  return MakeRect(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
}

RectTransform* MakeFullRect(std::string name, Transform* parent) {
  return MakeRect(std::move(name), parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Image* MakeImage(std::string name, Transform* parent, glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
  RectTransform* rt = MakeRect(std::move(name), parent, centre, size);
  auto* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* MakeText(std::string name, Transform* parent, std::string text, int fontSize, glm::vec2 centre,
               glm::vec2 size) {
  RectTransform* rt = MakeRect(std::move(name), parent, centre, size);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  return t;
}

Button* MakeButton(std::string name, Transform* parent, glm::vec2 centre, glm::vec2 size, std::string label) {
  Image* img = MakeImage(std::move(name), parent, centre, size);
  GameObject& go = img->gameObject();
  auto* b = go.AddComponent<Button>();
  // The label fills the button rather than having a size of its own, so it follows when the button
  // is resized. An empty label creates no child.
  if (!label.empty()) {
    RectTransform* lrt = MakeFullRect("Text", &go.transform());
    auto* t = lrt->gameObject().AddComponent<Text>();
    t->text = std::move(label);
    // Truncated to whole units: a height of 36 gives 14.4, so 14. It is set once and does not
    // follow later resizing.
    t->fontSize = static_cast<int>(size.y * 0.4f);
    t->alignment = TextAnchor::MiddleCenter;
    // Keeps the label from taking the pointer hits meant for the button beneath it.
    t->raycastTarget = false;
  }
  return b;
}

}  // namespace engine
