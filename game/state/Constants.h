#pragma once
// The run-state record: what the current run carries between the menus and the gameplay scenes.
// Lives as long as the process, survives scene loads, never persisted.

#include <string>

namespace game {

struct Constants {
  static inline int selectedMode = 0;      // 1..4; the suffix of the per-mode keys
  static inline int selectedLevel = 0;     // one-based level being played
  static inline int sceneToLoad = 0;       // build number of the scene to load next
  static inline int checkpointScore = 0;   // score of the current level
  static inline float levelTotalTime = 0;  // seconds the won level took
  static inline bool levelClear = false;
  static inline bool isLevelClear = false;
  static inline bool isTryCar = false;
  static inline int tryCarNum = 0;
  static inline bool isInMainMenu = false;
  // Store pages; their addresses come from assets/game/links.json.
  static inline std::string link_RateUs;
  static inline std::string link_MoreGames;
  // The privacy-policy page and the country look-up service; empty: nothing is opened or asked.
  static inline std::string link_PrivacyPolicy;
  static inline std::string link_CountryLookup;

  // Back to the initial values, with the links read from the settings file. Called once at start
  // (and by tests).
  static void Reset();
};

}  // namespace game
