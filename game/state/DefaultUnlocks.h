#pragma once
// The sets that are unlocked from the first run and re-written whenever their screen opens, so
// they can never end up locked.

#include <array>

namespace game {

// The first two weapons of each block of six, for five blocks.
inline constexpr std::array<int, 10> kDefaultWeapons = {0, 1, 6, 7, 12, 13, 18, 19, 24, 25};
inline constexpr std::array<int, 3> kDefaultVehicles = {0, 1, 16};
// 19 of the 52 outfit items; the other 33 are bought with cash.
inline constexpr std::array<int, 19> kDefaultOutfitItems = {0,  1,  6,  7,  12, 13, 14, 20, 21, 26,
                                                            27, 32, 33, 34, 39, 40, 44, 45, 46};
inline constexpr int kOutfitItemCount = 52;

// Written by the gameplay scene as it starts.
void WriteDefaultWeaponAndVehicleUnlocks();
// Written by the outfit panel as it opens: the default items unlocked, all eight choices reset.
void WriteDefaultOutfitUnlocksAndResetChoices();

}  // namespace game
