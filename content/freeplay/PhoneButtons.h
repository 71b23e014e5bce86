#pragma once
// The phone's two buttons on the free-play HUD: the phone itself (on foot, debounced by
// Game_Manager) and its call button, which DriveVehicle switches off while the player leans on
// a building's wall. What a call does is the phone's own business: it listens on `call`.

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {
class Game_Manager;
}

namespace content {

struct PhoneButtons {
  engine::Button* phone = nullptr;
  engine::Button* call = nullptr;
};

// Builds "MobileButton" and "CallButton" under `onFoot` and hands the phone button to `gm`.
PhoneButtons BuildPhoneButtons(game::Game_Manager& gm, engine::Transform& onFoot);

}  // namespace content
