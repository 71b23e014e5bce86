#pragma once
// The player character: the shared rig and animator, the whole wardrobe on it, the outfit logic
// (Custmization) and the character's own body material (BodyTexture). The outfit panel shows it,
// and free play spawns the same template for the player, so both wear what the store remembers.

#include <memory>
#include <string>
#include <string_view>

#include "content/people/PersonLook.h"

namespace engine {
class GameObject;
class Texture2D;
class Transform;
}  // namespace engine

namespace content::people {

inline constexpr std::string_view kDressedCharacterTemplate = "Characters/DressedCharacter";

// The root carries Custmization and BodyTexture; the rig and its Animator are on child "Model".
// The player's body under the wardrobe.
PersonLook PlayerLook();

engine::GameObject* BuildDressedCharacter(const std::string& name = "DressedCharacter",
                                          engine::Transform* parent = nullptr);
void RegisterDressedCharacter();

// The body pictures, drawn once: a white vest over the skin, and bare skin.
std::shared_ptr<engine::Texture2D> WithVestTexture();
std::shared_ptr<engine::Texture2D> WithOutVestTexture();

}  // namespace content::people
