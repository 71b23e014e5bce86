#pragma once
// The picture buttons of the mode, environment and level panels. Their behaviours reach lock
// visuals by child index, so each builder adds its children in a fixed order (listed below) and
// the button's tint falls on the card at child 0.

#include <glm/glm.hpp>

#include <string>

#include "content/ui/PanelKit.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class Text;
}  // namespace engine

namespace content::modes {

struct CardArt {
  std::string title;
  std::string subtitle;
  ui::Icon icon = ui::Icon::Play;
  glm::vec4 color = ui::palette::kPrimary;
};

// A mode card. Children: 0 "Card", 1 "Band", 2 "Badge", 3 "Name", 4 "Levels", 5 "Progress",
// 6 "Lock", 7 "LockLabel" (the lock pair hidden). The progress text is child 5's Text.
engine::Button* MakeModeCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                             glm::vec2 size, const CardArt& art);
// An environment card. Children: 0 "Card" (the scene picture under it), 1 "LockShade",
// 2 "LockIcon", 3 "Name", 4 "Hint" (the lock pair hidden).
engine::Button* MakeEnvoCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                             glm::vec2 size, const CardArt& art, bool snow);
// A level card. Children: 0 "Card", 1 "Band", 2 "Caption", 3 "Number", 4 "Stars", 5 "PlayIcon",
// 6 "Lock" (shown).
engine::Button* MakeLevelCard(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                              glm::vec2 size, int level, glm::vec4 color);
// A glowing frame a little larger than `size` around `centre`, hidden unless told.
engine::GameObject* MakeHighlightFrame(const std::string& name, engine::Transform* parent, glm::vec2 centre,
                                       glm::vec2 size, bool shown);

}  // namespace content::modes
