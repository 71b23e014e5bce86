#pragma once
// "Menus/PlayerSelectionMain": the outfit panel. The dressed character on a turntable of its own
// studio, eight category tabs, each with its items (a lock over the ones still to buy or unlock),
// and the buy, video, play and back controls, bound to PlayerSelection and the character's
// Custmization.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/selection/Custmization.h"

namespace content::selection {

inline constexpr std::string_view kOutfitPanelPath = "Menus/PlayerSelectionMain";
inline constexpr float kOutfitStageX = -4000;

// Shows one category's items at a time and marks its tab.
class OutfitTabs : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> grids;
  std::vector<engine::Ref<engine::GameObject>> tabs;
  int shown = 0;
  void ShowCategory(int n);
};

// The tab ("ShowCategory" + n) that lists a category's items.
int OutfitTabOf(game::OutfitCategory category);

engine::GameObject* BuildOutfitPanel();

}  // namespace content::selection
