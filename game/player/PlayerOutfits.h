#pragma once
// Marks the character that free play dresses from the stored outfit. It acts on nothing itself:
// the model's Custmization puts the clothes on, on its first frame; this names the outfit that
// belongs to the player among every dressed model of a scene.

#include "engine/core/Component.h"

namespace game {

class Custmization;

class PlayerOutfits : public engine::Behaviour {
 public:
  // The outfit on this character, or null when its model carries none.
  Custmization* outfit() const;
};

}  // namespace game
