#pragma once
// Marks the character that free play dresses from the stored outfit, among every dressed model of
// a scene. The model's Custmization puts the stored clothes on, on its first frame; Wear changes
// one item during play, as the in-play outfit panel asks.

#include "engine/core/Component.h"
#include "game/selection/Custmization.h"

namespace game {

class PlayerOutfits : public engine::Behaviour {
 public:
  // The outfit on this character, or null when its model carries none.
  Custmization* outfit() const;

  // Puts on item `item` of the outfit panel (shown as `categoryIndex` of its category) at once, with
  // the outfit screen's layering rules, for the rest of the scene. Only an item the player owns
  // becomes the stored outfit too; trying one on changes nothing kept. False without an outfit.
  bool Wear(int item, OutfitCategory category, int categoryIndex);
};

}  // namespace game
