#pragma once
// "Menus/PlayerSelection": the vehicle panel. The car stand (its own camera and lights, one car at
// a time on a turntable the player turns by dragging), the car's name, price and three stat bars,
// and the browse, buy or select, video and play controls, bound to CarSelection.

#include <string_view>

namespace engine {
class GameObject;
}

namespace content::selection {

inline constexpr std::string_view kVehiclePanelPath = "Menus/PlayerSelection";

// Far from the menu scene's own objects.
inline constexpr float kCarStandX = 4000;

engine::GameObject* BuildVehiclePanel();

}  // namespace content::selection
