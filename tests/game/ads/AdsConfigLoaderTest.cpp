// The ad configuration: the shipped "X:X" text files, and the downloaded identifier set with its
// two remote switches.

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "game/ads/AdsConfigAndroid.h"
#include "game/ads/AdsConfigIOS.h"
#include "tests/game/ads/AdsGame.h"
#include "tests/support/LoopbackServer.h"

namespace ads_test {
namespace {

using game::AdsConfigAndroid;
using game::AdsConfigLoader;
using testing_support::LoopbackServer;

// Each row feeds one line into a fresh record. The line splits at "X:X" and both halves are
// trimmed at the ends while inner spaces stay, so "RewardedID  X:X  abc def \r" stores "abc def".
// A line with no separator or with two is passed over in silence. An unknown name logs an error,
// and so does an integer that does not parse as a whole: "12abc" leaves BundleCode at 1. An empty
// value is fine for text but not for the integer.
TEST(AdsConfigText, EachLineSetsAtMostOneField) {
  const struct {
    const char* line;
    std::string AdsConfigAndroid::*field;  // null: the BundleCode
    const char* value;                     // expected afterwards
    int bundleCode;
    const char* error;  // expected error line, or null
  } cases[] = {
      {"   RewardedIDX:Xabc   ", &AdsConfigAndroid::RewardedID, "abc", 1, nullptr},
      {"RewardedID  X:X  abc def \r", &AdsConfigAndroid::RewardedID, "abc def", 1, nullptr},
      {"BannerIDX:XoneX:Xtwo", &AdsConfigAndroid::BannerID, "default", 1, nullptr},
      {"BannerID: one", &AdsConfigAndroid::BannerID, "default", 1, nullptr},
      {"", &AdsConfigAndroid::BannerID, "default", 1, nullptr},
      {"JsonLinkX:X", &AdsConfigAndroid::JsonLink, "", 1, nullptr},
      {"AppNameX:X", &AdsConfigAndroid::AppName, "", 1, nullptr},
      {"bannerIDX:Xlower", &AdsConfigAndroid::BannerID, "default", 1,
       "Field bannerID not found in AdsConfig"},
      {"NoSuchFieldX:Xv", &AdsConfigAndroid::BannerID, "default", 1,
       "Field NoSuchField not found in AdsConfig"},
      {"BundleCodeX:X12", nullptr, nullptr, 12, nullptr},
      {"BundleCodeX:X-3", nullptr, nullptr, -3, nullptr},
      {"BundleCodeX:Xtwelve", nullptr, nullptr, 1,
       "Failed to parse 'twelve' as an integer for field BundleCode"},
      {"BundleCodeX:X12abc", nullptr, nullptr, 1,
       "Failed to parse '12abc' as an integer for field BundleCode"},
      {"BundleCodeX:X99999999999", nullptr, nullptr, 1,
       "Failed to parse '99999999999' as an integer for field BundleCode"},
      {"BundleCodeX:X", nullptr, nullptr, 1, "Failed to parse '' as an integer for field BundleCode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine::LogCapture log;
    AdsConfigAndroid config;
    AdsConfigLoader::LoadIdsFromTextFile(std::optional<std::string>(c.line), config);
    if (c.field) {
      EXPECT_EQ(config.*(c.field), c.value);
    }
    EXPECT_EQ(config.BundleCode, c.bundleCode);
    if (c.error) {
      EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.error)) << log.Dump();
    } else {
      EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << log.Dump();
    }
  }
}

// A bad line does not stop the rest: "BundleCodeX:Xx" fails to parse and "UnknownX:X1" names no
// field, yet the key after them is still stored. The "\r\n" ending leaves no "\r" in "b1".
TEST(AdsConfigText, AFileAppliesAroundItsBadLinesAndTheIosRecordKeepsTextCodes) {
  engine::LogCapture log;
  AdsConfigAndroid android;
  AdsConfigLoader::LoadIdsFromTextFile(
      std::optional<std::string>(
          "BannerIDX:Xb1\r\n# a comment\nBundleCodeX:Xx\nUnknownX:X1\nLevelPlayKeyX:Xk\n"),
      android);
  EXPECT_EQ(android.BannerID, "b1");
  EXPECT_EQ(android.LevelPlayKey, "k");
  EXPECT_EQ(android.BundleCode, 1);
  // Two errors, not three: the "#" line has no separator and so counts as no setting at all.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);

  // BundleCode is text in this record, so "abc" is stored where the Android record would log a
  // parse error. The last line needs no newline.
  game::AdsConfigIOS ios;
  AdsConfigLoader::LoadIdsFromTextFile(std::optional<std::string>("BundleCodeX:Xabc\nAPPIDX:X123"), ios);
  EXPECT_EQ(ios.BundleCode, "abc");
  EXPECT_EQ(ios.APPID, "123");
  AdsConfigLoader::LoadIdsFromTextFile(std::nullopt, ios);  // an absent file changes nothing
  EXPECT_EQ(ios.APPID, "123");
}

TEST(AdsConfigText, TheShippedFilesFillEveryIdentifier) {
  for (const char* path : {"ads/android_ids.txt", "ads/ios_ids.txt"}) {
    engine::LogCapture log;
    const auto text = engine::Assets::ReadText(path);
    ASSERT_TRUE(text) << path;
    AdsConfigAndroid android;
    game::AdsConfigIOS ios;
    const bool isAndroid = std::string_view(path).find("android") != std::string_view::npos;
    // The entries point at strings inside android or ios, which is why both records are declared
    // outside the branches: the pointers must still be valid in the loop below.
    game::AdsConfigFields fields;
    if (isAndroid) {
      AdsConfigLoader::LoadIdsFromTextFile(text, android);
      fields = android.Fields();
    } else {
      AdsConfigLoader::LoadIdsFromTextFile(text, ios);
      fields = ios.Fields();
    }
    for (const auto& f : fields) {
      const auto* s = std::get_if<std::string*>(&f.target);
      if (!s) continue;
      if (f.name == "JsonLink") {
        EXPECT_TRUE((*s)->empty());
      } else {
        EXPECT_NE(**s, "default") << f.name;
      }
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << log.Dump();
  }
}

// Builds a body whose "Android" array holds one object. The extra text goes in before the closing
// brace, so it must be empty or begin with a comma. A name repeated there wins over the first one.
std::string Set(std::string_view extra) {
  return std::string(
             R"({"Android":[{"BannerID":"dl-banner","RewardedID":"dl-rewarded","LevelPlayKey":"dl-key")") +
         std::string(extra) + "}]}";
}

// DisableAdsVersion switches ads off when it equals the running build's version; "0.0.9" does not
// match. For DisableCPAds the text "0" sets the flag, while "1" or a missing member leaves it
// clear. A body that is cut short or has no "Android" array is refused as a whole.
TEST(AdsConfigDownload, TheSwitchesFollowTheDownloadedSet) {
  const std::string version = engine::build::kVersion;
  const struct {
    std::string body;
    bool applied;
    bool disable, disableCP;
  } cases[] = {
      {Set(R"(,"DisableAdsVersion":")" + version + R"(")"), true, true, false},
      {Set(R"(,"DisableAdsVersion":"0.0.9")"), true, false, false},
      {Set(R"(,"DisableCPAds":"0")"), true, false, true},
      {Set(R"(,"DisableCPAds":"1")"), true, false, false},
      {Set(""), true, false, false},
      {Set(R"(,"DisableCPAds":0)"), true, false, false},  // not text: counts as missing
      {"{\"Android\":[{\"BannerID\":", false, false, false},
      {R"({"iOS":[{"BannerID":"x"}]})", false, false, false},
      {R"({"Android":{"BannerID":"x"}})", false, false, false},
      {R"([1,2])", false, false, false},
  };
  AdsGame g;
  g.Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    *g.loader().adsConfigAndroid = AdsConfigAndroid{};
    // One game serves every row, so the switches are put back by hand like the record above;
    // otherwise a refused body would be checked against the previous row's leftovers.
    g.ads().Disable = false;
    g.ads().DisableCPAds = false;
    EXPECT_EQ(g.loader().ApplyDownloaded(c.body), c.applied);
    EXPECT_EQ(g.loader().adsConfigAndroid->BannerID, c.applied ? "dl-banner" : "default");
    // Members the set lacks count as empty and switch their unit off.
    EXPECT_EQ(g.loader().adsConfigAndroid->InterstitialID, c.applied ? "" : "default");
    EXPECT_EQ(g.loader().adsConfigAndroid->AppName, "default");  // store identity is never downloaded
    EXPECT_EQ(g.ads().Disable, c.disable);
    EXPECT_EQ(g.ads().DisableCPAds, c.disableCP);
  }
}

TEST(AdsConfigDownload, DisabledByVersionEveryShowIsANoOpForTheRun) {
  AdsGame g;
  g.PastStartUp();
  ASSERT_TRUE(g.loader().ApplyDownloaded(
      Set(std::string(R"(,"DisableAdsVersion":")") + engine::build::kVersion + "\"")));
  int paid = 0;
  g.ads().ShowRewardedAds([&] { ++paid; });
  g.ads().ShowAds();
  g.Seconds(3);
  EXPECT_FALSE(g.networkA().showing());
  EXPECT_FALSE(g.networkB().showing());
  EXPECT_EQ(paid, 0);
}

TEST(AdsConfigDownload, CrossPromotionOffKeepsTheInHouseSlotsHidden) {
  AdsGame g(FilledOptions({0, 0, 0, 0, 0}));
  // The switch lands seven seconds in, with the start-up sequence still running (it ends at 14 s),
  // so the steps that PastStartUp goes on to run meet it already set.
  g.game.h().StepGameSeconds(7);
  ASSERT_TRUE(g.loader().ApplyDownloaded(Set(R"(,"DisableCPAds":"0")")));
  g.game.log().Clear();
  g.PastStartUp();  // no network fills: every fallback asks for an in-house slot
  EXPECT_FALSE(g.inHouse().AppOpen->shown());
  EXPECT_FALSE(g.inHouse().BannerInHouse->shown());
  EXPECT_TRUE(g.Logged("pelda => No CP Ads Show"));
  // The same slot shows once a later set clears the switch, so the switch can be undone in a
  // running game.
  ASSERT_TRUE(g.loader().ApplyDownloaded(Set(R"(,"DisableCPAds":"1")")));
  g.inHouse().BannerInHouse->ShowAd();
  EXPECT_TRUE(g.inHouse().BannerInHouse->shown());
}

TEST(AdsConfigDownload, TheLoaderFetchesTheLinkedSetOverTheShippedIds) {
  // The second BannerID in the /ids.json set overrides the first. The /big.json body is ten bytes
  // over the loader's limit, and other paths, /missing among them, answer 500.
  LoopbackServer server([](const std::string& path) {
    if (path == "/ids.json") return LoopbackServer::Reply{200, Set(R"(,"BannerID":"dl-banner-2")")};
    if (path == "/big.json")
      return LoopbackServer::Reply{200, std::string(AdsConfigLoader::kMaxDownloadBytes + 10, ' ')};
    return LoopbackServer::Reply{500, "oops"};
  });
  const struct {
    std::string link;
    const char* bannerId;  // afterwards
    bool errorLogged;
    int requests;
  } cases[] = {
      {server.Url("/ids.json"), "dl-banner-2", false, 1},
      {server.Url("/missing"), "shipped-banner", true, 1},
      {server.Url("/big.json"), "shipped-banner", true, 1},
      {"file:///etc/hostname", "shipped-banner", true, 0},
      {"", "shipped-banner", false, 0},
  };
  const auto downloadError = [](AdsGame& g) {
    for (const auto& line : g.game.log().Lines())
      if (line.level == engine::LogLevel::Error && line.text.starts_with("Error downloading JSON file: "))
        return true;
    return false;
  };
  // The server lives through all rows and its counter keeps growing, so each row expects the total
  // so far plus its own requests. The "file:" link adds none, though it does log an error.
  int requests = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    AdsGame g;
    // Set before the first frame, so the loader reads this text instead of the shipped file.
    g.loader().androidIdsTextFile = "BannerIDX:Xshipped-banner\nJsonLinkX:X" + c.link;
    g.Step();
    ASSERT_TRUE(g.StepUntilAnswered([&] {
      return g.loader().adsConfigAndroid->BannerID == c.bannerId &&
             server.requests() == requests + c.requests && downloadError(g) == c.errorLogged;
    })) << g.loader().adsConfigAndroid->BannerID
        << " after " << server.requests() << " requests";
    // Rows that expect no change can pass the wait at once, so half a second more lets a late
    // answer or error turn up before the checks.
    g.Seconds(0.5);
    requests = server.requests();
    EXPECT_EQ(g.loader().AdIdsJson, c.link);
    EXPECT_EQ(g.loader().adsConfigAndroid->BannerID, c.bannerId);
    EXPECT_EQ(downloadError(g), c.errorLogged);
  }
}

}  // namespace
}  // namespace ads_test
