/*
 * Thin wrappers over the panel kit that give both selection panels the same labels, buttons and
 * cards. Each fills in the few settings that differ and returns the widget, so the caller can bind
 * or store it.
 */
#include "content/selection/SelectionWidgets.h"

#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace content::selection {

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    glm::vec2 centre, glm::vec2 box, glm::vec4 color, bool bold) {
  engine::Text* t = engine::MakeText(name, parent, text, size, centre, box);
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // Labels often lie on top of buttons, such as the price on an item, and must not take the press
  // meant for the button.
  t->raycastTarget = false;
  if (bold) t->fontStyle = engine::FontStyle::Bold;
  return t;
}

engine::Button* ColourButton(const std::string& name, engine::Transform* parent, const std::string& label,
                             glm::vec2 centre, glm::vec2 size, glm::vec4 color, int fontSize) {
  ui::ButtonLook look;
  look.color = color;
  // The default size of 0 is passed on as it is, leaving the choice to the kit.
  look.fontSize = fontSize;
  return ui::MakeButton(name, parent, centre, size, label, look);
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           glm::vec2 centre, glm::vec2 size, glm::vec4 color, ui::Icon icon, int fontSize) {
  ui::ButtonLook look;
  look.color = color;
  look.fontSize = fontSize;
  look.hasIcon = true;
  look.icon = icon;
  return ui::MakeButton(name, parent, centre, size, label, look);
}

engine::Image* Card(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                    glm::vec4 color) {
  engine::Image* card = ui::MakeCard(name, parent, centre, size, color, 24.0f);
  // Lets presses through to what lies behind, so holding the stats card of the vehicle panel still
  // reaches its touch area.
  card->raycastTarget = false;
  return card;
}

}  // namespace content::selection
