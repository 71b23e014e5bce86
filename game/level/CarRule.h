#pragma once
// Which car a level is played with, by car number: the try car first, then a bought or unlocked
// car, then the level's own car while the mode is young, then the chosen car. The level manager
// spawns it and the finish stage shows it, so both read the same rule.

namespace game {

int LevelCarNumber();

}  // namespace game
