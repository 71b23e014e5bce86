// The catalogue's pure parts: reading a descriptor, the weighted pick, the cache's file names and
// store addresses built from downloaded ids, and a sequence that reports a value.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "game/promo/CrossPromoDescriptor.h"
#include "game/promo/SequenceWithData.h"
#include "game/promo/Utils.h"
#include "game/promo/WeightedChoice.h"

using namespace game;

namespace {

// Collects the diagnostics handed to a PromoPrint. The callback keeps a pointer to this object, so
// the object must outlive it and stay where it is; each line is copied because a string_view does
// not own its text.
struct Printed {
  std::vector<std::string> lines;
  PromoPrint fn() {
    return [this](std::string_view s) { lines.emplace_back(s); };
  }
  bool Has(std::string_view s) const {
    for (const auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
};

TEST(CatalogueTest, DescriptorReadsWhatItCanAndSkipsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    int count;            // -1: no descriptor at all
    const char* firstId;  // of the first item, when any
    float firstWeight;
    std::size_t firstPictures;
    const char* printed;  // fragment of a diagnostic, or nullptr
    // Whether the engine's log, captured apart from the printed lines, holds "Null". In the cases
    // below that happens exactly when a kept app has no m_Probability object.
    bool loggedNull;
  };
  const std::string item =
      R"({"AppTitle":"Moto","AppDescription":"Ride","IconUrl":["http://h/a.png","http://h/b.png"],
                              "Id":"com.s.moto","m_Probability":{"m_ChanceWeight":2.5}})";
  std::string manyPictures = R"({"AppsList-Android":[{"Id":"x","IconUrl":[)";
  for (int i = 0; i < 20; ++i) manyPictures += std::string(i ? "," : "") + "\"http://h/p.png\"";
  manyPictures += "]}]}";
  std::string manyApps = R"({"AppsList-Android":[)";
  for (int i = 0; i < 200; ++i) manyApps += std::string(i ? "," : "") + "{}";
  manyApps += "]}";
  const Case cases[] = {
      {"full item", R"({"AppsList-Android":[)" + item + R"(], "AppsList-iOS":[], "Version":3})", 1,
       "com.s.moto", 2.5f, 2, nullptr, false},
      {"empty list", R"({"AppsList-Android":[]})", 0, nullptr, 0, 0, nullptr, false},
      {"missing fields read empty", R"({"AppsList-Android":[{"m_Probability":{}}]})", 1, "", 0, 0, nullptr,
       false},
      {"no probability is Null", R"({"AppsList-Android":[{"Id":"a","m_ChanceWeight":4}]})", 1, "a", 0, 0,
       nullptr, true},
      {"probability not an object", R"({"AppsList-Android":[{"Id":"a","m_Probability":7}]})", 1, "a", 0, 0,
       nullptr, true},
      {"wrong kinds",
       R"({"AppsList-Android":[{"Id":5,"IconUrl":"x","m_Probability":{"m_ChanceWeight":"9"}}]})", 1, "", 0, 0,
       "weight is a string", false},
      {"hole in the pictures keeps positions",
       R"({"AppsList-Android":[{"Id":"a","IconUrl":[1,"http://h/b.png"],"m_Probability":{"m_ChanceWeight":1}}]})",
       1, "a", 1, 2, nullptr, false},
      {"huge weight", R"({"AppsList-Android":[{"Id":"a","m_Probability":{"m_ChanceWeight":1e300}}]})", 1, "a",
       0, 0, "out of range", false},
      {"non-object element skipped", R"({"AppsList-Android":[3,"x",null,)" + item + "]}", 1, "com.s.moto",
       2.5f, 2, "is a whole number", false},
      {"pictures capped", manyPictures, 1, "x", 0, CrossPromoDescriptor::kMaxPicturesPerApp,
       "more than 8 pictures", true},
      {"apps capped", manyApps, static_cast<int>(CrossPromoDescriptor::kMaxApps), "", 0, 0,
       "more than 64 apps", true},
      {"garbage", "<html>not json", -1, nullptr, 0, 0, "not valid JSON", false},
      {"empty text", "", -1, nullptr, 0, 0, "not valid JSON", false},
      {"list missing", R"({"AppsList-iOS":[)" + item + "]}", -1, nullptr, 0, 0, "no AppsList-Android list",
       false},
      {"list not an array", R"({"AppsList-Android":{"a":1}})", -1, nullptr, 0, 0, "no AppsList-Android list",
       false},
      {"root an array", "[1,2]", -1, nullptr, 0, 0, "no AppsList-Android list", false},
      {"too deep", std::string(5000, '['), -1, nullptr, 0, 0, "nested deeper", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and before the parse, so a "Null" from an earlier case cannot count
    // for this one.
    engine::LogCapture log;
    Printed printed;
    const auto d = ParseCrossPromoDescriptor(c.text, printed.fn());
    // Has to be an ASSERT: the checks below rely on count and descriptor agreeing.
    ASSERT_EQ(d.has_value(), c.count >= 0);
    if (d) {
      EXPECT_EQ(d->AppsCount, c.count);
      EXPECT_EQ(d->Items.size(), static_cast<std::size_t>(c.count));
      if (c.firstId) {
        ASSERT_FALSE(d->Items.empty());
        EXPECT_EQ(d->Items[0].Id, c.firstId);
        EXPECT_FLOAT_EQ(d->Items[0].m_Probability.m_ChanceWeight, c.firstWeight);
        EXPECT_EQ(d->Items[0].IconUrl.size(), c.firstPictures);
      }
    }
    // A null printed means the diagnostics are not checked, not that there must be none.
    if (c.printed) {
      EXPECT_TRUE(printed.Has(c.printed)) << ::testing::PrintToString(printed.lines);
    }
    EXPECT_EQ(log.Has("Null"), c.loggedNull) << log.Dump();
  }
  const auto full =
      ParseCrossPromoDescriptor(R"({"AppsList-Android":[)" + item + "]}", [](std::string_view) {});
  ASSERT_TRUE(full);
  EXPECT_EQ(full->Items[0].AppTitle, "Moto");
  EXPECT_EQ(full->Items[0].AppDescription, "Ride");
  EXPECT_EQ(full->Items[0].IconUrl[1], "http://h/b.png");
}

// Ids come from the list's size before each push, so {1, 1, 2} gives app0, app1 and app2 in that
// order; the tests tell picks apart by them.
std::vector<AppItem> AppsWeighing(std::initializer_list<float> weights) {
  std::vector<AppItem> apps;
  for (float w : weights) {
    AppItem a;
    a.Id = "app" + std::to_string(apps.size());
    a.m_Probability.m_ChanceWeight = w;
    apps.push_back(a);
  }
  return apps;
}

TEST(CatalogueTest, WeightsOneOneTwoPickAQuarterAQuarterAndAHalf) {
  // The fixed seed repeats the same draws on each run. With 8000 draws the standard deviation of a
  // share is about 0.005 to 0.006, so the 0.02 margin below is over three of them.
  engine::Random::InitState(7);
  std::vector<AppItem> apps = AppsWeighing({1, 1, 2});
  Printed printed;
  std::map<std::string, int> picks;
  const int n = 8000;
  for (int i = 0; i < n; ++i) ++picks[PickWeighted(apps, printed.fn()).Id];
  EXPECT_FLOAT_EQ(apps[0].m_Probability.m_ChancePercent, 25);
  EXPECT_FLOAT_EQ(apps[1].m_Probability.m_ChancePercent, 25);
  EXPECT_FLOAT_EQ(apps[2].m_Probability.m_ChancePercent, 50);
  // PickWeighted writes the ranges into the list it is given. Laid end to end, weights 1, 1 and 2
  // put the last app at 2 to 4 of a total of 4, which is its 50 percent.
  EXPECT_FLOAT_EQ(apps[2].m_Probability.m_ChanceRangeFrom, 2);
  EXPECT_FLOAT_EQ(apps[2].m_Probability.m_ChanceRangeTo, 4);
  EXPECT_NEAR(picks["app0"] / double(n), 0.25, 0.02);
  EXPECT_NEAR(picks["app1"] / double(n), 0.25, 0.02);
  EXPECT_NEAR(picks["app2"] / double(n), 0.50, 0.02);
}

TEST(CatalogueTest, AListThatWeighsNothingFallsBackToTheFirstAppAndSaysSo) {
  struct Case {
    const char* name;
    std::vector<AppItem> apps;
    bool negativeLogged;
  };
  Case cases[] = {
      {"all zero", AppsWeighing({0, 0, 0}), false},
      {"negative reset to zero", AppsWeighing({-3, 0}), true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printed printed;
    // Repeated so that app0 cannot be a lucky draw; each failed pick prints its own line, hence
    // the 50 counted below.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(PickWeighted(c.apps, printed.fn()).Id, "app0");
    int failures = 0;
    for (const auto& l : printed.lines)
      failures += l == "Item couldn't be picked... Be sure that you have at least one Promo Game";
    EXPECT_EQ(failures, 50);
    EXPECT_EQ(printed.Has("You can't have negative weight on an item. Reseting item's weight to 0."),
              c.negativeLogged);
    // The reset is written back into the caller's list, so a weight of -3 reads 0 afterwards, and
    // a total of zero must leave the percentages at 0 rather than a division by zero.
    for (const AppItem& a : c.apps) {
      EXPECT_EQ(a.m_Probability.m_ChanceWeight, 0);
      EXPECT_EQ(a.m_Probability.m_ChancePercent, 0);
    }
  }
  // A negative weight beside real ones is never picked, even with a range left from before.
  std::vector<AppItem> mixed = AppsWeighing({-1, 1});
  // Once -1 is reset the total is 1, so this old range of 0 to 1 covers every possible draw; a
  // pick that still looked at it would take app0, the first in the list.
  mixed[0].m_Probability.m_ChanceRangeFrom = 0;
  mixed[0].m_Probability.m_ChanceRangeTo = 1;
  Printed printed;
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(PickWeighted(mixed, printed.fn()).Id, "app1");
}

TEST(CatalogueTest, IdsFromADownloadNeverLeaveTheDataFolder) {
  engine::Harness h;  // its own data folder
  // Some ids are chosen to collide: replacing the slash in "a/b" would give "a_b", which is in the
  // list itself, and both 300-letter ids must be cut to 100 characters yet stay different. The
  // explicit length 3 keeps the zero byte inside its id.
  const std::vector<std::string> ids = {"../../x",
                                        "/etc/passwd",
                                        "a/b",
                                        "a_b",
                                        "",
                                        "..",
                                        ".",
                                        "a\\b",
                                        std::string("a\0b", 3),
                                        "com.studio.moto-2",
                                        std::string(300, 'z'),
                                        std::string(300, 'z') + "/",
                                        "\xC3\xA9t\xC3\xA9",
                                        "a b?c#d"};
  std::set<std::string> names;
  for (const std::string& id : ids) {
    SCOPED_TRACE(::testing::PrintToString(id));
    const std::string safe = Utils::SafeFileId(id);
    EXPECT_FALSE(safe.empty());
    EXPECT_LE(safe.size(), 100u);
    for (char c : safe)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') << c;
    for (int j : {0, 7}) {
      // Comparing the parent folder exactly also rules out a subfolder of the data folder, which
      // Contains alone might accept.
      const auto path = Utils::GetImagePath(InHouseImageType::Render, id, j);
      EXPECT_EQ(path.parent_path(), engine::DataFolder::Path());
      EXPECT_TRUE(engine::DataFolder::Contains(path));
    }
    EXPECT_TRUE(names.insert(safe).second) << "two ids share " << safe;
  }
  // Real package ids keep their plain names.
  EXPECT_EQ(Utils::GetImagePath(InHouseImageType::Icon, "com.studio.moto", 1).filename(),
            "IconGamecom.studio.motoImage1.png");
  EXPECT_EQ(Utils::GetSettingsFilePath(InHouseImageType::Render).filename(), "Render_MoreApps.json");
  EXPECT_EQ(Utils::GetSettingsFilePath(InHouseImageType::Icon).parent_path(), engine::DataFolder::Path());
}

TEST(CatalogueTest, StorePagesCarryTheIdAsOneEncodedValue) {
  EXPECT_EQ(Utils::StorePageUrl("com.studio.moto"),
            "https://play.google.com/store/apps/details?id=com.studio.moto");
  // Left plain, "&" would begin another parameter and "#" would end the query, so the id would
  // arrive cut short as "a".
  EXPECT_EQ(Utils::StorePageUrl("a&b=c#x"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%23x");
  EXPECT_EQ(Utils::StorePageUrl(""), "https://play.google.com/store/apps/details?id=");
}

// Hosts the two coroutines of the test below. Count produces 1 to upTo, one value a frame, and
// Waiter wraps it in a SequenceWithData, noting the result before and after awaiting it; -1 stands
// for no value yet.
class Producer : public engine::Behaviour {
 public:
  engine::Coroutine Count(int upTo, SequenceWithData<int>::Produce produce) {
    for (int i = 1; i <= upTo; ++i) {
      produce(i);
      co_await engine::NextFrame{};
    }
  }
  engine::Coroutine Waiter(int upTo) {
    // The lambda takes upTo by reference but hands it to Count by value, and produce is moved into
    // Count's own parameter, so the running coroutine keeps what it needs across frames.
    SequenceWithData<int> counting(*this, [&](auto produce) { return Count(upTo, std::move(produce)); });
    seenAtStart = counting.result().value_or(-1);
    co_await counting;
    seenAtEnd = counting.result().value_or(-1);
    framesWaited = static_cast<int>(engine::Time::frameCount() - startFrame);
  }
  uint64_t startFrame = 0;
  int seenAtStart = 0, seenAtEnd = 0, framesWaited = 0;
};

TEST(CatalogueTest, ASequenceWithDataKeepsItsLastValueAndCanBeAwaited) {
  engine::Harness h;
  auto* p = engine::GameObject::Create("Producer")->AddComponent<Producer>();
  // Set before Waiter starts, as framesWaited is measured from it.
  p->startFrame = engine::Time::frameCount();
  p->StartCoroutine(p->Waiter(3));
  EXPECT_EQ(p->seenAtStart, 1);  // the body ran at once up to its first wait
  // Count(3) produces 1, 2 and 3 and waits a frame after each, the last included, so the await
  // takes at least 3 frames; 5 steps leave room for that.
  h.Step(5);
  EXPECT_EQ(p->seenAtEnd, 3);
  EXPECT_GE(p->framesWaited, 3);

  // An owner that cannot run it: nothing runs, nothing is produced, awaiting does not hang.
  p->gameObject().SetActive(false);
  SequenceWithData<int> refused(*p, [&](auto produce) { return p->Count(2, std::move(produce)); });
  EXPECT_FALSE(refused.coroutine);
  EXPECT_FALSE(refused.result().has_value());
  // Being ready at once means a co_await would go straight on instead of waiting for a coroutine
  // that never started.
  EXPECT_TRUE(refused.await_ready());
}

}  // namespace
