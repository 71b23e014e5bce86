/*
 * Tests the progress kept in the preference store and the static run state. The fixture's harness
 * opens a fresh store, so keys start unwritten, while game::Constants outlives a single test,
 * which is why tests that change it call Reset. The link cases swap in a temporary assets folder,
 * rewrite links.json for each case and call Reset to read it again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/store/Prefs.h"
#include "game/state/Constants.h"
#include "game/state/DefaultUnlocks.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"
#include "tests/support/AssetsFolder.h"
#include "tests/support/RandomBytes.h"

using engine::Prefs;

namespace {

class Progress : public ::testing::Test {
 protected:
  engine::Harness h;  // opens the store in a fresh data folder
};

TEST_F(Progress, FreshInstallHasAnEmptyWalletAndEveryKeyAtItsDefault) {
  EXPECT_EQ(game::Wallet::Gold(), 0);
  EXPECT_EQ(game::Wallet::Cash(), 0);
  // Checked after the reads above: asking for a balance must not create the key.
  EXPECT_FALSE(Prefs::HasKey(game::keys::TotalGold));
  EXPECT_EQ(Prefs::GetInt(game::keys::CarLock(3), 0), 0);  // never written reads locked
  EXPECT_EQ(Prefs::GetString(game::keys::LastRewarded), "");
}

TEST_F(Progress, FamiliesAreAPrefixAndADecimalIndex) {
  EXPECT_EQ(game::keys::Unlocked(12), "Unlocked12");
  EXPECT_EQ(game::keys::UnlockedLevelsC(3), "UnlockedLevelsC3");
  EXPECT_EQ(game::keys::LastSelectedLevelC(1), "lastSelectedLevelC1");
  EXPECT_EQ(game::keys::UnlockedCustmization(0), "UnlockedCustmization0");
  EXPECT_EQ(game::keys::WatchLock(10), "WatchLock10");
}

TEST_F(Progress, WalletIsReadAddWriteWithoutClamping) {
  EXPECT_EQ(game::Wallet::AddGold(500), 500);
  EXPECT_EQ(game::Wallet::AddCash(1000), 1000);
  EXPECT_EQ(game::Wallet::AddGold(-800), -300);  // purchases are the callers' to check
  EXPECT_EQ(game::Wallet::Cash(), 1000);         // the two currencies never mix
  Prefs::SetInt(game::keys::TotalGold, INT_MAX);
  EXPECT_EQ(game::Wallet::AddGold(1), INT_MIN);  // 32-bit arithmetic, no overflow check
}

TEST_F(Progress, DefaultSetsAreRewrittenWhateverWasStored) {
  // Values the defaults must overwrite: weapon 6 goes from 0 to 1, and stored outfit choices go
  // back to 0.
  Prefs::SetInt(game::keys::Unlocked(6), 0);
  Prefs::SetInt(game::keys::Shirt, 4);
  Prefs::SetInt(game::keys::Caps, 2);
  game::WriteDefaultWeaponAndVehicleUnlocks();
  game::WriteDefaultOutfitUnlocksAndResetChoices();
  for (int w : {0, 1, 6, 7, 12, 13, 18, 19, 24, 25})
    EXPECT_EQ(Prefs::GetInt(game::keys::Unlocked(w)), 1) << w;
  EXPECT_EQ(Prefs::GetInt(game::keys::Unlocked(2)), 0);
  for (int v : {0, 1, 16}) EXPECT_EQ(Prefs::GetInt(game::keys::UnlockedVehicle(v)), 1);
  // An unlocked item is stored as 1 and an unwritten one reads 0, so the sum counts the unlocked
  // items.
  int unlockedItems = 0;
  for (int i = 0; i < game::kOutfitItemCount; ++i)
    unlockedItems += Prefs::GetInt(game::keys::UnlockedCustmization(i));
  EXPECT_EQ(unlockedItems, 19);
  // The -1 fallback makes a missing key fail, since 0 has to be really stored.
  for (const char* c : game::keys::kOutfitCategories) EXPECT_EQ(Prefs::GetInt(c, -1), 0) << c;
}

TEST_F(Progress, RunStateStartsAtItsInitialValuesWithLinksFromSettings) {
  // Set away from the initial values first, or these checks could pass even if Reset did nothing.
  game::Constants::selectedMode = 3;
  game::Constants::isTryCar = true;
  game::Constants::Reset();
  EXPECT_EQ(game::Constants::selectedMode, 0);
  EXPECT_FALSE(game::Constants::isTryCar);
  EXPECT_NE(game::Constants::link_RateUs.find("details?id="), std::string::npos);
  EXPECT_FALSE(game::Constants::link_MoreGames.empty());
}

TEST_F(Progress, ALinkOfTheWrongTypeStaysEmptyAndTheOtherIsRead) {
  struct Case {
    std::string json;
    std::string rateUs, moreGames;
    // Warnings and errors together: a missing key counts as none, a value of the wrong type as
    // one.
    int problems;
  };
  std::vector<Case> cases = {
      {R"({"rateUs":"https://a.example/r","moreGames":"https://a.example/m"})", "https://a.example/r",
       "https://a.example/m", 0},
      {R"({"rateUs":["https://a.example/r"],"moreGames":"https://a.example/m"})", "", "https://a.example/m",
       1},
      {R"({"rateUs":"https://a.example/r","moreGames":null})", "https://a.example/r", "", 1},
      {R"({"rateUs":"https://a.example/r"})", "https://a.example/r", "", 0},
      {R"(["https://a.example/r"])", "", "", 1},
      {"{\"rateUs\":" + std::string(100000, '['), "", "", 1},
  };
  // Random bytes are never links: one error each, and start-up goes on.
  for (std::string& text : testing_support::RandomInputs(81, 20))
    cases.push_back({std::move(text), "", "", 1});
  const std::filesystem::path assets = h.dataFolder() / "fixture-assets";
  std::filesystem::create_directories(assets / "game");
  auto scoped = std::make_unique<testing_support::AssetsFolder>(assets);
  for (const Case& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before Reset reads it.
    std::ofstream(assets / "game" / "links.json", std::ios::trunc) << c.json;
    // Drops what earlier cases logged, so the count covers this one alone.
    h.log().Clear();
    game::Constants::Reset();
    // Cut to 80 characters because one case holds 100000 brackets.
    EXPECT_EQ(game::Constants::link_RateUs, c.rateUs) << c.json.substr(0, 80);
    EXPECT_EQ(game::Constants::link_MoreGames, c.moreGames) << c.json.substr(0, 80);
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Warning) + h.log().CountLevel(engine::LogLevel::Error),
              c.problems)
        << h.log().Dump();
  }
  // Goes before the last Reset, which would otherwise read the last case's links.json again.
  scoped.reset();
  game::Constants::Reset();  // the shipped links again for whatever runs next
}

}  // namespace
