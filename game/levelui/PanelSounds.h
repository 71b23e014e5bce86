#pragma once
// The level screens' sounds through the one audio manager; nothing happens without one (a panel
// tried on its own).

namespace game {

void PlayPanelSound(const char* name);
void StopPanelSound(const char* name);

}  // namespace game
