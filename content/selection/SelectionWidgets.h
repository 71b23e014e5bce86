#pragma once
// The few widget shapes both selection panels are made of, in one palette.

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::selection {

namespace palette {
inline constexpr glm::vec4 kCard{0.08f, 0.09f, 0.16f, 0.82f};
inline constexpr glm::vec4 kInk{0.97f, 0.97f, 1.0f, 1};
inline constexpr glm::vec4 kMuted{0.66f, 0.7f, 0.82f, 1};
inline constexpr glm::vec4 kAccent{1.0f, 0.72f, 0.12f, 1};  // play, gold
inline constexpr glm::vec4 kBuy{0.2f, 0.78f, 0.42f, 1};     // buy, owned
inline constexpr glm::vec4 kVideo{0.58f, 0.3f, 0.95f, 1};   // watch a video
inline constexpr glm::vec4 kNeutral{0.22f, 0.25f, 0.38f, 1};
inline constexpr glm::vec4 kLocked{0.04f, 0.04f, 0.08f, 0.72f};
}  // namespace palette

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    glm::vec2 centre, glm::vec2 box, glm::vec4 color = palette::kInk, bool bold = false);
// A coloured button with a bold label; the label's Text is the child "Text".
engine::Button* ColourButton(const std::string& name, engine::Transform* parent, const std::string& label,
                             glm::vec2 centre, glm::vec2 size, glm::vec4 color, int fontSize = 0);
// A card behind a group of controls.
engine::Image* Card(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size,
                    glm::vec4 color = palette::kCard);

}  // namespace content::selection
