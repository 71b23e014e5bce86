#pragma once
// The gameplay HUD template: pause, the steering choice and the wheel or arrows, the dashboard, the
// mini map and the big map with their cameras, and the player's status (health, weapon and
// ammunition, wanted stars). Free play adds the phone and the grappling buttons; the mode scenes
// take the plain HUD, which needs no Game_Manager.

#include <array>

#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class GameUI;
class HudMenuListener;
}  // namespace game

namespace content {

// The layer the map icons sit on: only the map cameras draw it.
inline constexpr int kMapLayer = 10;

struct HudOptions {
  // Off in the mode scenes: no phone, grappling or unlock panels, and the pause button takes the
  // HUD's own delayed pause rather than Game_Manager's.
  bool freePlay = false;
  // What the maps follow and the status reads; found by the "Player" tag when unset.
  engine::GameObject* player = nullptr;
};

struct HudParts {
  engine::GameObject* root = nullptr;  // "hudMain"
  game::HudMenuListener* listener = nullptr;
  game::GameUI* ui = nullptr;
  engine::Button* pause = nullptr;
  engine::Transform* screen = nullptr;  // the root's own rectangle: pieces pin to its corners
  engine::GameObject* vehicleControls = nullptr;
  engine::GameObject* playerControls = nullptr;
  std::array<engine::Ref<engine::GameObject>, 5> stars;
};

HudParts BuildGameHud(const HudOptions& options);
// Puts the full-screen pieces (big map, steering choice, loading image) back on top after a
// caller added its own controls to the screen.
void RaiseOverlays(const HudParts& parts);

// The mode scenes' HUD: the plain template, awake.
engine::GameObject* BuildModeHud();

// --- Pieces, each in its own file. ---
void BuildDashboard(game::GameUI& ui, engine::Transform* screen);
void BuildMaps(game::GameUI& ui, engine::Transform* screen, engine::GameObject* player);
void BuildStatus(HudParts& parts, engine::GameObject* player);
void BuildSteering(game::HudMenuListener& listener, engine::Transform* vehicleControls);
void BuildControlChoice(game::HudMenuListener& listener, engine::Transform* screen);
// Tags the view cameras "MainCamera" and keeps the map layer out of them.
void PrepareViewCameras();

}  // namespace content
