/*
 * Builds the UI objects of one banner from a BannerLook: a canvas, a clickable box with a label,
 * and a collapse button if a collapse callback is given. It keeps no state of its own. The caller
 * must destroy the returned root, because it survives scene loads.
 */
#include "kit/ads_sdk/BannerCanvas.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace kit::ads {

engine::GameObject* BuildBannerCanvas(const BannerLook& look, std::function<void()> onClick,
                                      std::function<void()> onCollapse) {
  engine::Canvas* canvas = engine::MakeCanvas("AdBanner", engine::CanvasOrder::NetworkAds);
  // A fixed scale of 1 keeps one unit equal to one pixel, so a 320x50 banner keeps that size in
  // any window.
  canvas->scaleWithScreenSize = false;
  canvas->constantScaleFactor = 1.0f;
  engine::GameObject& root = canvas->gameObject();
  engine::DontDestroyOnLoad(&root);

  // An expanded collapsible banner covers more of the screen until the player collapses it.
  const float height = static_cast<float>(onCollapse ? look.height * 3 : look.height);
  engine::RectTransform* body = engine::MakeRect("AdBannerBody", &root.transform(), look.anchor, look.anchor,
                                                 {0, 0}, {static_cast<float>(look.width), height});
  // With the pivot at the anchor the box grows inwards from its screen edge: expanded from 50 to
  // 150, a top banner reaches further down and a bottom one further up.
  body->pivot = look.anchor;
  body->gameObject().AddComponent<engine::Image>()->color = {0.95f, 0.85f, 0.3f, 1.0f};
  auto* button = body->gameObject().AddComponent<engine::Button>();
  button->navigation = engine::Navigation::None;
  button->onClick.AddListener(std::move(onClick));

  engine::RectTransform* labelRect = engine::MakeFullRect("AdBannerText", &body->transform());
  auto* label = labelRect->gameObject().AddComponent<engine::Text>();
  label->text = fmt::format("{} test banner {}x{} ({})", look.network, look.width, look.height, look.unitId);
  label->fontSize = look.height >= 40 ? 14 : 10;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Clicks on the label must fall through to the button on the box.
  label->raycastTarget = false;

  if (onCollapse) {
    engine::RectTransform* collapse =
        engine::MakeRect("AdCollapseButton", &body->transform(), {1, 1}, {1, 1}, {-18, -18}, {32, 32});
    collapse->gameObject().AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1.0f};
    // The move comes last because onCollapse is tested above, for the height and for this branch.
    collapse->gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(onCollapse));
  }
  return &root;
}

}  // namespace kit::ads
