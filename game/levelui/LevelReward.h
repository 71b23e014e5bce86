#pragma once
// The sums of the level-complete screen, apart from the panel so they read as the rules they are.

namespace game {

// Coins for the level's time: 80 up to a minute, 50 below 100 s, 30 from 100 s on.
int TimeBonus(float seconds);

// The level-selection highlight after a first clear of mode `mode`'s newest level: one on, back
// to 0 after the mode's last button (index 49 in mode 2, 99 in the others). Other modes keep it.
int NextHighlight(int mode, int highlight);

}  // namespace game
