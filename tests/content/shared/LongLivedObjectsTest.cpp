/*
 * Feeds damaged and intact JSON to the loaders behind the sound list and the reminder texts, and
 * counts what survives and what is logged. The rule under test is that a bad entry costs that
 * entry or its field, while the rest still loads. The tables of cases call the parsers directly; a
 * later test writes damaged files to disk and runs the real start-up calls on them. The last one
 * throws random bytes at the parsers and then holds the shipped files to an empty log.
 */
#include "content/shared/LongLivedObjects.h"

#include "content/shared/DataAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "game/promo/AppNotification.h"
#include "game/state/AudioManager.h"
#include "tests/support/AssetsFolder.h"
#include "tests/support/RandomBytes.h"

namespace {

// Keeps order and duplicates, so comparing the result also checks that the entries stay in file
// order.
std::vector<std::string> Names(const std::vector<game::Sound>& sounds) {
  std::vector<std::string> names;
  for (const auto& s : sounds) names.push_back(s.name);
  return names;
}

TEST(LongLivedObjectsTest, ABadSoundEntryIsSkippedOrKeepsItsDefaultsAndTheRestLoads) {
  engine::Harness h;
  struct Case {
    std::string json;
    std::vector<std::string> names;
    // Ignored when no sound is expected, which is why those cases simply give 0.
    float firstVolume;
    int problems;  // warnings and errors
  };
  // A volume that is text, too large or negative falls back to 1.0 and costs one line. An entry
  // without a name is dropped whole: in the sixth case its 0.5 goes with it, and the first volume
  // is the 0.25 of "b". The fifth case adds up to 2 + 3 + 1 = 6 lines.
  const Case cases[] = {
      {R"({"sounds":[{"name":"a","recipe":"chime","volume":0.5},{"name":"b","recipe":"glass","loop":true}]})",
       {"a", "b"},
       0.5f,
       0},
      {R"({"sounds":[{"name":"a","recipe":"chime","volume":"loud"},{"name":"b","recipe":"chime"}]})",
       {"a", "b"},
       1.0f,
       1},
      {R"({"sounds":[{"name":"a","recipe":"chime","volume":1e300},{"name":"b","recipe":"chime"}]})",
       {"a", "b"},
       1.0f,
       1},
      {R"({"sounds":[{"name":"a","recipe":"chime","volume":-2}]})", {"a"}, 1.0f, 1},
      // name of the wrong type (2 lines), three entries that are no sounds, loop of the wrong type
      {R"({"sounds":[{"name":7},"b",null,[1],{"name":"c","loop":"yes","recipe":"chime"}]})", {"c"}, 1.0f, 6},
      {R"({"sounds":[{"volume":0.5},{"name":"b","recipe":"chime","volume":0.25}]})", {"b"}, 0.25f, 1},
      {R"({"sounds":{"name":"a"}})", {}, 0, 1},
      {R"({"sounds":[)" + std::string(100000, '[') + "]}", {}, 0, 1},
      {R"([1])", {}, 0, 1},
  };
  for (const Case& c : cases) {
    // One harness serves all the cases, so without clearing, the count would include the lines of
    // earlier ones.
    h.log().Clear();
    const auto sounds = content::ParseSoundList(c.json);
    EXPECT_EQ(Names(sounds), c.names) << c.json.substr(0, 80);
    if (!sounds.empty()) {
      EXPECT_FLOAT_EQ(sounds[0].volume, c.firstVolume) << c.json;
    }
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Warning) + h.log().CountLevel(engine::LogLevel::Error),
              c.problems)
        << c.json.substr(0, 80) << "\n"
        << h.log().Dump();
  }
}

TEST(LongLivedObjectsTest, ABadReminderTextIsSkippedAndTheDelayKeepsItsDefault) {
  engine::Harness h;
  struct Case {
    std::string json;
    std::vector<std::string> texts;
    int minutes;
    int problems;
  };
  // In the second case the 3, the object and the quoted "5" cost a line each, so 3 problems, and
  // the delay falls back to 1. A bad text list does not stop the delay from being read: the third
  // case still yields 2. Zero and fractions are refused like any wrong type.
  const Case cases[] = {
      {R"({"Notifications":["a","b"],"NotificationTime":5})", {"a", "b"}, 5, 0},
      {R"({"Notifications":["a",3,{"x":1},"b"],"NotificationTime":"5"})", {"a", "b"}, 1, 3},
      {R"({"Notifications":"a","NotificationTime":2})", {}, 2, 1},
      {R"({"Notifications":["a"],"NotificationTime":1e300})", {"a"}, 1, 1},
      {R"({"Notifications":["a"],"NotificationTime":0})", {"a"}, 1, 1},
      {R"({"Notifications":["a"],"NotificationTime":2.5})", {"a"}, 1, 1},
      {"{\"Notifications\":" + std::string(100000, '['), {}, 9, 1},  // unreadable: minutes untouched
      {R"(["a"])", {}, 9, 1},
  };
  for (const Case& c : cases) {
    h.log().Clear();
    // No case gives 9 in its JSON and the default is 1, so a 9 afterwards proves that the parser
    // never wrote the delay.
    int minutes = 9;
    const auto texts = content::ParseReminderTexts(c.json, &minutes);
    // Even unreadable text must give an object, here with an empty list, and not null.
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Notifications, c.texts) << c.json.substr(0, 80);
    EXPECT_EQ(minutes, c.minutes) << c.json.substr(0, 80);
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Warning) + h.log().CountLevel(engine::LogLevel::Error),
              c.problems)
        << c.json.substr(0, 80) << "\n"
        << h.log().Dump();
  }
}

TEST(LongLivedObjectsTest, BadEntriesNoLongerCostTheStartUpItsServices) {
  engine::Harness h;
  const std::filesystem::path assets = h.dataFolder() / "fixture-assets";
  std::filesystem::create_directories(assets / "game");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything loads it.
  std::ofstream(assets / "game" / "sounds.json")
      << R"({"sounds":[{"name":"selectbtn","recipe":"blip-confirm","volume":"full"},7,{"name":"backbtn"}]})";
  std::ofstream(assets / "game" / "notifications.json")
      << R"({"Notifications":[1,"Come back!"],"NotificationTime":"soon"})";
  // Must be in place before the two calls below, so that they find the damaged files and not the
  // shipped ones.
  testing_support::AssetsFolder scoped(assets);
  content::RegisterDataAssets();
  const auto roots = content::AddLongLivedObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]->name(), "Services");
  const auto* audio = roots[0]->GetComponent<game::AudioManager>();
  ASSERT_TRUE(audio);
  // The bare 7 is dropped, "selectbtn" survives its bad volume, and "backbtn" is kept although it
  // has no recipe.
  EXPECT_EQ(Names(audio->sounds), (std::vector<std::string>{"selectbtn", "backbtn"}));
  const auto* reminder = roots[1]->GetComponent<game::AppNotification>();
  ASSERT_TRUE(reminder);
  EXPECT_EQ(reminder->messeges->Notifications, std::vector<std::string>{"Come back!"});
  EXPECT_EQ(reminder->NotificationTime, 1);
}

TEST(LongLivedObjectsTest, RandomBytesNeverCrashTheLoaders) {
  engine::Harness h;
  for (const std::string& text : testing_support::RandomInputs(61, 60)) {
    int minutes = 1;
    (void)content::ParseSoundList(text);
    EXPECT_TRUE(content::ParseReminderTexts(text, &minutes));
  }
  // And the shipped files load clean.
  h.log().Clear();
  EXPECT_EQ(content::LoadSoundList().size(), 16u);
  // Starts at 0 so that the 1 expected below must have been written by the loader.
  int minutes = 0;
  EXPECT_EQ(content::LoadReminderTexts(&minutes)->Notifications.size(), 4u);
  EXPECT_EQ(minutes, 1);
  EXPECT_EQ(h.log().Lines().size(), 0u) << h.log().Dump();
}

}  // namespace
