#pragma once
// Every key the game keeps in the store, in one place. Families are a prefix followed by a decimal
// index without leading zeros or separator ("Unlocked12", "UnlockedLevelsC3").

#include <string>
#include <string_view>

namespace game::keys {

inline std::string Family(std::string_view prefix, int index) {
  return std::string(prefix) + std::to_string(index);
}

// Wallet
inline constexpr const char* TotalGold = "TotalGold";
inline constexpr const char* TotalCash = "TotalCash";

// Unlock families (index = position in the reading panel's list)
inline std::string Unlocked(int weapon) { return Family("Unlocked", weapon); }
inline std::string UnlockedVehicle(int vehicle) { return Family("UnlockedVehicle", vehicle); }
inline std::string UnlockedCustmization(int item) { return Family("UnlockedCustmization", item); }
inline std::string CarLock(int car) { return Family("CarLock", car); }
inline constexpr const char* ACarUnLocked = "ACarUnLocked";
inline constexpr const char* SelectedCar = "SelectedCar";
inline std::string WatchAd(int weapon) { return Family("WatchAd", weapon); }
inline std::string WatchAdCustmization(int item) { return Family("WatchAdCustmization", item); }
inline std::string WatchLock(int car) { return Family("WatchLock", car); }
inline constexpr const char* HealthDeal5 = "healthdeal5";
inline constexpr const char* HealthDeal6 = "healthdeal6";
inline constexpr const char* TotalHealth = "TotalHealth";

// Level progress, m = mode 1..4
inline std::string UnlockedLevelsC(int mode) { return Family("UnlockedLevelsC", mode); }
inline std::string CurrentLevelC(int mode) { return Family("CurrentLevelC", mode); }
inline std::string LastSelectedLevelC(int mode) { return Family("lastSelectedLevelC", mode); }
inline constexpr const char* ModeLock = "ModeLock";
inline std::string EnvoLock(int mode) { return Family("EnvoLock", mode); }
inline constexpr const char* SelectedEnvIndex = "SelectedEnvIndex";

// Outfit choice, one index per category
inline constexpr const char* Shirt = "Shirt";
inline constexpr const char* Pents = "Pents";
inline constexpr const char* Caps = "Caps";
inline constexpr const char* Hairs = "Hairs";
inline constexpr const char* Glasses = "Glasses";
inline constexpr const char* Shoes = "Shoes";
inline constexpr const char* Gloves = "Gloves";
inline constexpr const char* Bags = "Bags";
inline constexpr const char* kOutfitCategories[] = {Shirt, Pents, Caps, Hairs, Glasses, Shoes, Gloves, Bags};

// Daily reward
inline constexpr const char* Day = "Day";
inline constexpr const char* FirstDay = "FirstDay";
inline constexpr const char* LastRewarded = "LastRewarded";  // string: decimal 100 ns clock ticks

// Settings, controls and start-up
inline constexpr const char* Sound = "Sound";
inline constexpr const char* QualityLevel = "QualityLevel";
inline constexpr const char* SwitchCN = "SwitchCN";
inline constexpr const char* ControlSelected = "ControlSelected";
inline constexpr const char* PrivacyAccepted = "privacyAccepted";

// Services
inline constexpr const char* EnableAds = "EnableAds";
inline constexpr const char* Session = "Session";
inline constexpr const char* TimePlayed = "TimePlayed";
inline constexpr const char* GDPR = "GDPR";
inline constexpr const char* NPA = "NPA";

// Written but read by nothing in the game; kept so their writers use the exact names.
inline constexpr const char* UnlockedLevels = "UnlockedLevels";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* CurrentMode = "CurrentMode";
inline constexpr const char* HighlighterLevelNumber = "HighlighterLevelNumber";
inline constexpr const char* Currency = "Currency";
inline std::string PrimaryWeapon(int weapon) { return Family("PrimaryWeapon", weapon); }
// Read and written by nothing: always its default.
inline constexpr const char* SelectedLevelIndex1 = "SelectedLevelIndex1";

}  // namespace game::keys
