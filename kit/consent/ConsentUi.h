#pragma once
// The drawing both consent screens share: a canvas above the ad views whose full-screen shade
// takes every click the screen does not (modal to input, never to the frame), a panel on it, and
// labels. The canvases survive scene loads, as an SDK's own screens would.

#include <glm/glm.hpp>

#include <string>

#include "engine/ui/CanvasOrder.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class GameObject;
class Transform;
class Text;
}  // namespace engine

namespace kit {

// Just below the pop-up package's band, so a message box raised over a consent screen is read.
inline constexpr int kConsentSortingOrder = engine::CanvasOrder::NetworkAds + 40;

struct ConsentModal {
  engine::GameObject* root = nullptr;
  engine::Transform* panel = nullptr;
};

// Objects: `rootName` (the canvas), `rootName`+"Blocker" (the shade), `rootName`+"Panel".
ConsentModal MakeConsentModal(const std::string& rootName, int sortingOrder, glm::vec2 panelSize);

engine::Text* MakeConsentLabel(std::string name, engine::Transform* parent, std::string text, int fontSize,
                               glm::vec2 centre, glm::vec2 size, engine::TextAnchor alignment,
                               engine::FontStyle style = engine::FontStyle::Normal);

// Hides the screen at once and destroys it at the end of the frame.
void CloseConsentModal(engine::GameObject& root);

}  // namespace kit
