#pragma once
// The "Menus/PauseMenu" template as free play opens it: a dimmed screen with resume, restart and
// home, and the loading panel restart shows while the scene reloads.

namespace content {

void RegisterPauseMenu();

}  // namespace content
