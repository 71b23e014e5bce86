#pragma once
// The mode menu, the four environment panels, level selection, the stand-in for the mode scenes
// and the environment fixture scene, registered by RegisterModes.
//
// The flow: main menu Play -> "Menus/ModeMenu"; a mode card picks the mode and swaps to that
// mode's "Menus/EnvoSelection<m>". Mode 1's environment loads free play ("RivexGamePlay"), its
// LEVELS button opens level selection; modes 2-4 go on to "Menus/LevelSelection", which loads the
// mode's scene (build numbers 2-5). NEXT on the mode menu opens the outfit panel.

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

inline constexpr const char* kEnvironmentFixtureScene = "EnvironmentFixture";

void RegisterModes(engine::Engine& engine);
// Scenes 2-5 for builds that have no mode scenes yet: which level of which mode was chosen.
// Registered only for the numbers nobody else built.
void RegisterModeScenePlaceholders(engine::Engine& engine);

std::string EnvoPanelPath(int mode);

engine::GameObject* BuildModeMenu();
engine::GameObject* BuildEnvoPanel(int mode);
engine::GameObject* BuildLevelSelection();
void BuildEnvironmentFixture();

}  // namespace content
