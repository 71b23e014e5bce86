#pragma once
// How one menu panel gives way to another, and the sounds and shared pieces every panel uses.
//
//   void MainMenuListener::Settings() {
//     ClickSound(kSelectSound);
//     SwapPanel(*this, "Menus/SettingsMenu");  // the next panel first, then this one goes
//   }
//
// A panel is a template under "Menus/"; its instance is a new top-level object. The handler's
// own object is the panel that is replaced; an overlay (OpenPanel without a swap) removes only
// itself when it closes.

#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

inline constexpr std::string_view kSelectSound = "selectbtn";  // open, choose, confirm
inline constexpr std::string_view kBackSound = "backbtn";      // go back, close

// Builds the panel template at the scene's root; null (logged) for a path nobody registered.
engine::GameObject* OpenPanel(std::string_view path);
// Opens the next panel, then destroys the panel that carries `handler`.
engine::GameObject* SwapPanel(const engine::Component& handler, std::string_view path);
// Plays a sound through the audio manager, when there is one.
void ClickSound(std::string_view name);

// The menu scene's shared pieces, held by EconomyHandler; nothing happens outside the menu scene.
void ShowCurrencyBar(bool shown);
void ShowLoading(bool shown);
// Shows the balances as they are now rather than on the next frame.
void RefreshWallet();

}  // namespace game
