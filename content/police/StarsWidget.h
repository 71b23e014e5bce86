#pragma once
// The wanted stars on the free-play HUD: five gold stars along the top of the screen, all hidden
// until the wanted level shows them.

#include <array>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::police {

// Under `hud` (a canvas); star 1 is the leftmost. Also hands them to the scene's wanted level,
// when one was placed before.
std::array<engine::GameObject*, 5> BuildStarsWidget(engine::Transform& hud);

}  // namespace content::police
