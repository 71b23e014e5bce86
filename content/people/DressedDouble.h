#pragma once
// A look-alike of the dressed player character: the same body and wardrobe, showing whatever the
// player shows and sharing the player's body material, but with no outfit logic of its own, so it
// never becomes the outfit screen's model. A rider on a bike is one.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/selection/Custmization.h"

namespace content::people {

class OutfitDouble : public engine::Behaviour {
 public:
  // This double's own items, in the dressed character's category order.
  std::array<std::vector<engine::Ref<engine::GameObject>>, game::kOutfitCategoryCount> items;

  // Shows the items `dressed` shows and puts its body material on this body.
  void Mirror(engine::GameObject& dressed);
};

// The root carries OutfitDouble; the rig and its Animator are on child "Model", as on the original.
engine::GameObject* BuildDressedDouble(const std::string& name, engine::Transform* parent = nullptr);

}  // namespace content::people
