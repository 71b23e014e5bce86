#pragma once
// The few widget shapes both selection panels are made of, on the menus' panel kit and palette.

#include <string>

#include <glm/glm.hpp>

#include "content/ui/Palette.h"
#include "content/ui/Shapes.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::selection {

namespace palette {
using namespace content::ui::palette;
inline constexpr glm::vec4 kPanelCard{0.08f, 0.1f, 0.2f, 0.86f};
inline constexpr glm::vec4 kItem{0.19f, 0.23f, 0.41f, 1.0f};
inline constexpr glm::vec4 kLocked{0.03f, 0.04f, 0.09f, 0.78f};
}  // namespace palette

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    glm::vec2 centre, glm::vec2 box, glm::vec4 color = palette::kText, bool bold = false);
// A rounded button with a bold label ("Text") and an optional icon before it.
engine::Button* ColourButton(const std::string& name, engine::Transform* parent, const std::string& label,
                             glm::vec2 centre, glm::vec2 size, glm::vec4 color, int fontSize = 0);
engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           glm::vec2 centre, glm::vec2 size, glm::vec4 color, ui::Icon icon,
                           int fontSize = 0);
// A rounded card behind a group of controls; it takes no clicks.
engine::Image* Card(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                    glm::vec4 color = palette::kPanelCard);

}  // namespace content::selection
