#include "game/state/Constants.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace game {

void Constants::Reset() {
  selectedMode = 0;
  selectedLevel = 0;
  sceneToLoad = 0;
  checkpointScore = 0;
  levelTotalTime = 0;
  levelClear = false;
  isLevelClear = false;
  isTryCar = false;
  tryCarNum = 0;
  isInMainMenu = false;
  link_RateUs.clear();
  link_MoreGames.clear();
  const auto text = engine::Assets::ReadText("game/links.json");
  if (!text) return;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Error("game/links.json is not a JSON object; store links stay empty");
    return;
  }
  link_RateUs = json.value("rateUs", std::string());
  link_MoreGames = json.value("moreGames", std::string());
}

}  // namespace game
