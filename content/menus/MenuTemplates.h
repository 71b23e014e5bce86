#pragma once
// The start-up scene, the menu scene and the "Menus/..." panel templates, registered with the
// engine by RegisterMenus. Each builder returns the panel's root (a canvas named after its
// template; instances are "<name>(Clone)").

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

// Scene 0 and scene 1 ("MainMenu") and every menu template below.
void RegisterMenus(engine::Engine& engine);
// Title-and-back panels for "Menus/..." paths nobody has registered yet, so every path the menus
// open can be walked. Runs after all real content; a real panel registered later still replaces one.
void RegisterPlaceholderPanels();

void BuildStartupScene();
void BuildMenuScene();

engine::GameObject* BuildMainMenu();
engine::GameObject* BuildStore(const char* name);
engine::GameObject* BuildSettingsMenu();
engine::GameObject* BuildDailyRewardMenu();
engine::GameObject* BuildExitMenu();

}  // namespace content
