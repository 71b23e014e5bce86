#pragma once
// The building kit of every menu panel. Panels are laid out on a 1280x720 design frame centred on
// the screen; ScreenFit keeps that frame whole on wide and tall screens, and pinned pieces (the
// currency bar, close buttons) sit in the screen's corners. The top centre of every screen is the
// banner's strip: kit pieces stay out of kBannerClear, and so must the panels built with them.
//
//   engine::GameObject* root = ui::MakePanelRoot("Store");
//   engine::Transform* body = ui::MakeScreenBody(root);
//   ui::MakeBackdrop(body);
//   ui::MakeTitle(body, "STORE", ui::Icon::Cart);
//   ui::OnClick(ui::MakeButton("Back", body, {-520, -300}, {180, 64}, "BACK", ui::ButtonLook::Back()),
//               listener, &StoreMenuListner::Back);

#include <glm/glm.hpp>

#include <string>

#include "content/ui/Palette.h"
#include "content/ui/Shapes.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasOrder.h"

namespace engine {
class GameObject;
class Transform;
class RectTransform;
class Image;
class Text;
class Slider;
class Dropdown;
}  // namespace engine

namespace content::ui {

// The design frame, and the strip at the top centre kept free for a 468x90 banner (canvas units,
// with a margin for every screen shape the game supports).
inline constexpr glm::vec2 kDesignSize{1280.0f, 720.0f};
inline constexpr glm::vec2 kBannerClear{640.0f, 124.0f};

enum class TextStyle {
  Display,  // the splash's and big panel titles
  Title,    // a panel's title
  Heading,  // a card's title
  Body,
  Caption,  // small print, hints
  Number,   // balances, counters
};
int FontSizeOf(TextStyle style);

// A panel's root: a canvas in the given band, fitted to the screen (ScreenFit). Template builders
// return it.
engine::GameObject* MakePanelRoot(std::string name, int sortingOrder = engine::CanvasOrder::Panels);
// A full-screen rectangle under the root, to hang pinned pieces and the design frame on.
engine::Transform* MakeScreenBody(engine::GameObject* root);
// The city-night gradient with soft skyline blocks, filling its parent; takes no clicks.
engine::Image* MakeBackdrop(engine::Transform* parent);
// A full-screen dark shade that swallows clicks (under an overlay's card).
engine::Image* MakeShade(engine::Transform* parent, std::string name = "Shade");

// A rounded card with a faint outline and a sheen, centred at `centre` of its parent.
engine::Image* MakeCard(std::string name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                        glm::vec4 color = palette::kCard, float radius = 28.0f);
// A text in one of the kit's styles (centred unless told otherwise).
engine::Text* MakeLabel(std::string name, engine::Transform* parent, std::string text, TextStyle style,
                        glm::vec2 centre, glm::vec2 size, glm::vec4 color = palette::kText);
// Keeps `text` on one line inside `width` by stepping its size down (never below `minSize`): a
// long name on a narrow card shrinks instead of wrapping over what sits above it.
void FitOnOneLine(engine::Text* text, float width, int minSize = 16);
// The panel's title below the banner strip, with an icon medallion to its left; named "Title".
engine::Text* MakeTitle(engine::Transform* parent, std::string text, Icon icon);
// An icon picture, tinted.
engine::Image* MakeIcon(std::string name, engine::Transform* parent, Icon icon, glm::vec2 centre, float size,
                        glm::vec4 color = palette::kText);
// A coloured disc with an icon on it (wallet chips, slot badges).
engine::Image* MakeBadge(std::string name, engine::Transform* parent, Icon icon, glm::vec2 centre, float size,
                         glm::vec4 discColor, glm::vec4 iconColor = palette::kText);

struct ButtonLook {
  glm::vec4 color = palette::kPrimary;
  glm::vec4 textColor = palette::kText;
  bool hasIcon = false;
  Icon icon = Icon::Play;
  int fontSize = 0;  // 0: from the button's height

  static ButtonLook Primary(Icon icon);
  static ButtonLook Secondary(Icon icon);
  static ButtonLook Video();
  static ButtonLook Danger(Icon icon);
  static ButtonLook Back();
};
// A rounded button with an optional icon before its label; the label child is "Text", so click
// tests and scripts read it as any other button's. Named after the operation it calls.
engine::Button* MakeButton(std::string name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                           std::string label, const ButtonLook& look = {});
// A round button showing only an icon.
engine::Button* MakeIconButton(std::string name, engine::Transform* parent, glm::vec2 centre, float diameter,
                               Icon icon, glm::vec4 color = palette::kNeutral);
// A volume-style slider from 0 to 1: a rounded track, a coloured fill and a round handle.
engine::Slider* MakeSlider(std::string name, engine::Transform* parent, glm::vec2 centre, float width,
                           glm::vec4 color = palette::kSecondary);
// A choice list styled as a rounded field with its options' list below it.
engine::Dropdown* MakeDropdown(std::string name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size);
// Pins a rectangle to a point of its parent (0,0 lower left .. 1,1 upper right), its own matching
// corner there, moved by `offset` canvas units.
engine::RectTransform* Pin(engine::RectTransform* rect, glm::vec2 anchor, glm::vec2 offset);

// The panel's message box (hidden): a card with the message in its child "Text".
engine::GameObject* MakeMessageBox(engine::Transform* parent, std::string name = "DialoguePanel");
// The reward notice (hidden): a burst of light, a gift badge and "REWARD COLLECTED!".
engine::GameObject* MakeRewardFlash(engine::Transform* parent, std::string name = "AdRewardPanel");
// The loading overlay (hidden): a full-screen cover with a spinner and a progress bar that moves
// in real time for as long as it is shown (LoadingProgress), on its own canvas above the panels.
engine::GameObject* MakeLoadingOverlay(engine::Transform* parent, std::string name = "Loading");

// Runs `method` on `target` when clicked, for as long as the target exists.
template <typename T>
void OnClick(engine::Button* button, T* target, void (T::*method)()) {
  button->onClick.AddListener([ref = engine::Ref<T>(target), method] {
    if (T* t = ref.get()) (t->*method)();
  });
}

}  // namespace content::ui
