#pragma once
// The player's wardrobe on the shared rig: every item object of the eight outfit categories, hung
// on the rig's outfit attachment points. Items that span several joints (trousers, sleeves, a pair
// of shoes) are one object on the category's point with an OutfitPiece that shows and hides the
// parts on the other joints with it, so one switch per item is all the outfit logic needs.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/selection/Custmization.h"

namespace engine {
class Skeleton;
}

namespace content::people {

class OutfitPiece : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> parts;  // on other joints, shown with this item
  void OnEnable() override;
  void OnDisable() override;
};

// How many objects the model carries for a category (category indexes 0 to count - 1).
int OutfitItemCount(game::OutfitCategory category);

using OutfitLists = std::array<std::vector<engine::GameObject*>, game::kOutfitCategoryCount>;

// Builds every item on a rig made by BuildHumanRig, lists indexed by category. As built, the
// model wears item 0 of every category but the caps (item 0 of glasses, gloves and bags is none).
OutfitLists BuildOutfitItems(const engine::Skeleton& rig);

}  // namespace content::people
