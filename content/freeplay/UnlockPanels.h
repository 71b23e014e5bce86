#pragma once
// The HUD's three unlock panels (weapons, vehicles, outfit items): a button on the on-foot
// controls opens each one, a tab row pages through it, and every entry is a tile that is usable
// when unlocked or carries a lock that offers a rewarded video. The player carries the weapon
// table's weapons, and the fire button shows the one in hand.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {
class Game_Manager;
}

namespace content {

// Pages through one panel; the shown tab is lit.
class UnlockTabs : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<engine::GameObject>> tabs;
  void ShowPage(int n);
};

// The video offers of an open panel are lit while a rewarded video is ready and dimmed while none is.
class VideoOffers : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> pills;
  void Update() override;

 private:
  int lit_ = -1;  // unknown yet
};

// What a chosen vehicle or outfit item does is the business of whoever spawns vehicles or dresses
// the player: they set these (free play: PlugUnlockChoices). Unset, a choice only selects the entry.
class UnlockPanelChoices : public engine::Behaviour {
 public:
  std::function<void(int vehicle)> onVehicleChosen;
  std::function<void(int item)> onOutfitChosen;
  // The fire button's picture follows the weapon in hand for as long as this lives.
  engine::Subscription equipped, unequipped;
};

// Builds the panels for `gm` (its unlock records, `weaponsPanel` and `gunsWindow`) with their open
// buttons under the HUD's on-foot controls, and arms the player from the weapon table.
void BuildUnlockPanels(game::Game_Manager& gm, engine::GameObject* hud);

}  // namespace content
