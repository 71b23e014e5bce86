/*
 * Keeps a chosen index into a list of options and builds the pop-up list from scratch each time it
 * opens. Show places a canvas over the whole root canvas, holding a transparent blocker and one
 * button per option; the buttons lead back to Hide or Choose. The reference to that list is also
 * the open or closed state, so Hide clears it at once.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// Clamped on each read because options is public and can shrink without the stored index knowing:
// a stored 4 with three options reads as 2.
int Dropdown::value() const {
  if (options.empty()) return 0;
  return std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

// Compares the values after clamping. With three options and 2 chosen, asking for 9 gives 2 again
// and calls no listener. The caption is refreshed first, so listeners see it up to date.
void Dropdown::Set(int v, bool notify) {
  const int before = value();
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t});
  RefreshShownValue();
}

// Goes back to 0 without telling the listeners.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->text = options.empty() ? std::string() : options[value()].text;
}

void Dropdown::OnEnable() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnSubmit() { OnPointerClick({}); }

// Closes first, so a listener that opens the list again doesn't have it closed behind it. If
// options shrank while the list was open, Set clamps the stale index.
void Dropdown::Choose(int index) {
  Hide();
  SetValue(index);
}

void Dropdown::Hide() {
  if (GameObject* list = list_.get()) {
    // Gone from clicks at once; freed at the end of the frame like any destroyed object.
    list->SetActive(false);
    Destroy(list);
  }
  list_.reset();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  const UiLayout::Chain chain = UiLayout::Resolve(gameObject());
  if (!chain.shown || !chain.layoutRoot) {
    Log::Warning("dropdown {} is not on a shown canvas; its list stays closed", name());
    return;
  }
  Canvas* root = chain.layoutRoot;
  // Rectangles come in window pixels and layout uses canvas units, hence the divisions by sf: 240
  // pixels at scale 1.5 are 160 units.
  const float sf = root->scaleFactor();
  const UiRect me = chain.state.pixelRect();
  const glm::vec2 canvasSize = root->size();
  const float itemH = itemHeight > 0 ? itemHeight : me.height / sf;
  const int fontSize = captionText ? captionText->fontSize : std::max(8, static_cast<int>(itemH * 0.5f));
  // The listeners hold this reference, not a bare pointer, and test it before use, so a click
  // after the dropdown is gone does nothing.
  const Ref<Dropdown> self(this);

  // The list covers the whole canvas: the transparent blocker behind the items closes it.
  GameObject* list = GameObject::Create("Dropdown List", &root->transform());
  list->AddComponent<RectTransform>()->Stretch();
  auto* canvas = list->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = (chain.sortRoot ? chain.sortRoot->sortingOrder : root->sortingOrder) + 1;
  list_ = list;

  GameObject* blocker = GameObject::Create("Blocker", &list->transform());
  blocker->AddComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
  auto* blockerButton = blocker->AddComponent<Button>();
  blockerButton->transition = SelectableTransition::None;
  blockerButton->navigation = Navigation::None;
  blockerButton->onClick.AddListener([self] {
    if (Dropdown* d = self.get()) d->Hide();
  });

  const float listH = itemH * static_cast<float>(options.size());
  GameObject* panel = GameObject::Create("Options", &list->transform());
  auto* prt = panel->AddComponent<RectTransform>();
  prt->anchorMin = prt->anchorMax = {0, 0};
  prt->sizeDelta = {me.width / sf, listH};
  // y grows upwards, so me.y is the dropdown's bottom edge and its height above the canvas's lower
  // edge is the room below.
  const bool roomBelow = me.y / sf >= listH;
  prt->pivot = roomBelow ? glm::vec2(0, 1) : glm::vec2(0, 0);
  // Below, the list's top edge meets the dropdown's bottom; above, its bottom edge sits on the
  // dropdown's top. Four items of 30 need 120: with the bottom at 100 and the top at 130, the list
  // opens upwards from 130 to 250. The min lowers it when it would pass the canvas's top.
  prt->anchoredPosition = {me.x / sf, roomBelow ? me.y / sf : std::min(me.yMax() / sf, canvasSize.y - listH)};
  panel->AddComponent<Image>()->color = {1, 1, 1, 1};

  for (size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject* item =
        GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &panel->transform());
    auto* irt = item->AddComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    irt->sizeDelta = {0, itemH};
    // Measured down from the panel's top edge: with items 30 high, item 2 sits at -60.
    irt->anchoredPosition = {0, -itemH * static_cast<float>(i)};
    item->AddComponent<Image>()->color =
        index == value() ? glm::vec4(0.8f, 0.88f, 1.0f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    item->AddComponent<Button>()->onClick.AddListener([self, index] {
      if (Dropdown* d = self.get()) d->Choose(index);
    });
    GameObject* label = GameObject::Create("Item Label", &item->transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->Stretch();
    lrt->sizeDelta = {-20, 0};
    auto* text = label->AddComponent<Text>();
    text->text = options[i].text;
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = false;
    // Keeps the label from taking the click meant for the item's button.
    text->raycastTarget = false;
  }
}

}  // namespace engine
