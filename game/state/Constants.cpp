/*
 * Puts the static run state back to its starting values, then fills the four links from a JSON
 * settings file. The links are cleared before the file is read, so a missing, unparsable or
 * non-object file leaves them empty rather than holding earlier values.
 */
#include "game/state/Constants.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// The field names double as the JSON keys, so renaming one here stops its link being read.
struct LinksFile {
  std::string rateUs;
  std::string moreGames;
  std::string privacyPolicy;
  std::string countryLookup;
};
// A key absent from the file keeps its default, an empty string, instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LinksFile, rateUs, moreGames, privacyPolicy, countryLookup)

}  // namespace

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
  link_PrivacyPolicy.clear();
  link_CountryLookup.clear();
  const auto text = engine::Assets::ReadText("game/links.json");
  if (!text) return;
  std::string error;
  const auto doc = engine::ParseJson(*text, error);
  if (!doc || !doc->is_object()) {
    engine::Log::Error("game/links.json is not a JSON object; store links stay empty");
    return;
  }
  // One link of the wrong type leaves that one empty, not the other, and never stops start-up.
  LinksFile links = engine::ReadFields<LinksFile>(*doc, "game/links.json");
  link_RateUs = std::move(links.rateUs);
  link_MoreGames = std::move(links.moreGames);
  link_PrivacyPolicy = std::move(links.privacyPolicy);
  link_CountryLookup = std::move(links.countryLookup);
}

}  // namespace game
