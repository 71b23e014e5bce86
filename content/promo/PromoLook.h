#pragma once
// The drawn look of the in-house views: rounded cards with a soft shadow, pill buttons, the "AD"
// badge, pictures with rounded corners and the game's own icon, all drawn by code. Cards and
// buttons share the menus' nine-sliced shape, so the views look like the rest of the game.

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/core/Texture2D.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content::promo {

namespace palette {
inline constexpr glm::vec4 kCard{0.09f, 0.12f, 0.19f, 1.0f};
inline constexpr glm::vec4 kCardLight{0.97f, 0.97f, 0.99f, 1.0f};
inline constexpr glm::vec4 kInstall{0.16f, 0.78f, 0.42f, 1.0f};
inline constexpr glm::vec4 kBadge{1.0f, 0.78f, 0.16f, 1.0f};
inline constexpr glm::vec4 kTitle{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kBody{0.72f, 0.77f, 0.86f, 1.0f};
inline constexpr glm::vec4 kDark{0.08f, 0.09f, 0.12f, 1.0f};
inline constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.72f};
}  // namespace palette

// White, alpha-shaped rounded rectangle of w x h pixels (tinted by the image colour). `feather`
// widens the edge (1: crisp, larger: a soft shadow); `shade` darkens towards the bottom (0: flat).
// Cards and buttons use the menus' nine-sliced shape; this one makes the shadows under them.
std::shared_ptr<engine::Texture2D> RoundedRect(int w, int h, float radius, float feather = 1.0f,
                                               float shade = 0.0f);
// A vertical two-colour gradient, for full-screen backdrops.
std::shared_ptr<engine::Texture2D> VerticalGradient(glm::vec4 top, glm::vec4 bottom);
// The game's icon: a sunset skyline on a rounded square.
std::shared_ptr<engine::Texture2D> GameIcon(int size);

// A rounded card with its shadow under `parent`; returns the card (the shadow is its first child).
engine::RectTransform* MakeCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                glm::vec2 size, float radius, glm::vec4 color);
// A rounded, shaded button with a bold centred label.
engine::Button* MakePillButton(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                               glm::vec2 size, const std::string& label, glm::vec4 color, int fontSize);
// A round close button with an "X".
engine::Button* MakeCloseButton(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                float size);
// The small "AD" marker every in-house view carries.
void MakeAdBadge(engine::Transform* parent, glm::vec2 centre);
// A picture frame: what it is given shows cropped to the frame with rounded corners.
engine::RawImage* MakeRoundedPicture(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                     glm::vec2 size, float radius);
engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                        int fontSize, glm::vec2 centre, glm::vec2 size, glm::vec4 color, bool bold,
                        engine::TextAnchor alignment);

}  // namespace content::promo
