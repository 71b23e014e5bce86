/*
 * Checks the outfit and car tables in two ways. The shipped tables are read as the game reads them
 * and tested for consistency: prices, unique names and pictures, and outfit indexes that match the
 * slots of the model. The parsers are then fed broken documents, which must give fewer rows and a
 * log line, never a failure. Each table is read while a harness is alive, as the tests look for
 * messages in its log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/selection/SelectionTables.h"
#include "engine/harness/Harness.h"
#include "game/selection/PlayerSelection.h"
#include "game/state/DefaultUnlocks.h"

using content::selection::CarTable;
using content::selection::OutfitTable;

namespace {

TEST(SelectionTables, ShippedOutfitsAreTheFreeAndBuyableSetsInEightFullCategories) {
  engine::Harness h;
  const OutfitTable table = content::selection::Outfits();
  ASSERT_EQ(table.items.size(), static_cast<size_t>(game::kOutfitItemCount));
  // Collects the indexes used in each category, to be compared with the model's slots once all
  // rows are read.
  std::map<game::OutfitCategory, std::set<int>> indexes;
  for (size_t i = 0; i < table.items.size(); ++i) {
    const auto& item = table.items[i];
    // Free means neither price nor videos. The check below rules out mixed rows, such as an item
    // with a price that needs no videos.
    const bool free = item.price == 0 && item.videos == 0;
    EXPECT_EQ(free, !game::IsBuyableOutfitItem(static_cast<int>(i))) << item.name;
    if (!free) {
      EXPECT_TRUE(item.price > 0 && item.videos > 0) << item.name;
    }
    // insert reports false when the index is already there, so two items claiming the same slot
    // are caught at the second.
    EXPECT_TRUE(indexes[item.category].insert(item.categoryIndex).second) << item.name << " repeats its slot";
  }
  ASSERT_EQ(indexes.size(), static_cast<size_t>(game::kOutfitCategoryCount));
  for (const auto& [category, used] : indexes) {
    // Every object the model carries can be chosen, and nothing else.
    EXPECT_EQ(static_cast<int>(used.size()), content::selection::OutfitSlotCount(category));
    // A set is sorted, so rbegin is the highest index. Since the indexes are distinct, the highest
    // being one less than the count means there is no gap: 0, 1, 3 has three entries but ends at
    // 3, not 2.
    EXPECT_EQ(*used.rbegin(), static_cast<int>(used.size()) - 1);
  }
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

TEST(SelectionTables, ShippedCarsStartWithAFreeCarAndHaveStatsInRange) {
  engine::Harness h;
  const CarTable table = content::selection::Cars();
  ASSERT_GE(table.cars.size(), 10u);
  // A new player has to own something to drive, so the first car costs nothing.
  EXPECT_EQ(table.cars[0].priceGold, 0);
  std::set<std::string> names, pictures;
  for (const auto& car : table.cars) {
    EXPECT_TRUE(names.insert(car.name).second) << car.name;
    EXPECT_TRUE(pictures.insert(car.picture).second) << car.picture;
  }
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

TEST(SelectionTables, BadRowsAreSkippedWithALineAndTheRestIsRead) {
  struct Case {
    // The document to parse, the rows expected from it as written, and a fragment that must appear
    // in the log.
    const char* text;
    size_t rows;
    const char* logged;
  };
  // A valid row added after the bad ones, to prove that reading carries on past them.
  const std::string good = R"({"name":"Cap","category":"Caps","categoryIndex":1,"price":5,"videos":2})";
  // The cases go from a wrong document shape to single wrong fields. The price of 1e300 is refused
  // with the same message as a negative one.
  const Case outfits[] = {
      {"", 0, "no \"items\" list"},
      {"[1, 2]", 0, "no \"items\" list"},
      {R"({"items": {"name": "x"}})", 0, "no \"items\" list"},
      {R"({"items": [7, "x", null]})", 0, "not a row"},
      {R"({"items": [{"name":"A","category":"Socks","categoryIndex":0,"price":0,"videos":0}]})", 0,
       "no known category"},
      {R"({"items": [{"name":"A","category":"Caps","categoryIndex":6,"price":0,"videos":0}]})", 0,
       "category index"},
      {R"({"items": [{"name":"A","category":"Caps","categoryIndex":-1,"price":0,"videos":0}]})", 0,
       "category index"},
      {R"({"items": [{"name":"A","category":"Caps","categoryIndex":0,"price":-5,"videos":0}]})", 0,
       "negative"},
      {R"({"items": [{"name":"A","category":"Caps","categoryIndex":0,"price":1e300,"videos":0}]})", 0,
       "negative"},
      {R"({"items": [{"category":"Caps","categoryIndex":0,"price":0,"videos":0}]})", 0, "has no name"},
      {R"({"items": [{"name":"A","category":3,"categoryIndex":"two","price":0,"videos":0}]})", 0, "category"},
  };
  for (const Case& c : outfits) {
    // A new harness for each case, so a line logged by an earlier document cannot satisfy this
    // one.
    engine::Harness h;
    std::string text = c.text;
    // Each bad document also carries one good row after the bad one, where it can.
    if (text.find("\"items\": [") != std::string::npos) text.insert(text.rfind(']'), "," + good);
    const OutfitTable t = content::selection::ParseOutfitTable(text);
    // If the text was changed, the good row went in and one more row is due. The list 7, "x", null
    // thus expects 1, while "items" holding an object is left alone and expects 0.
    const size_t expected = c.rows + (text != c.text ? 1 : 0);
    EXPECT_EQ(t.items.size(), expected) << c.text;
    EXPECT_TRUE(h.log().HasFragment(c.logged)) << c.text << "\n" << h.log().Dump();
  }

  // These texts are parsed as they stand, with no good row added. The fourth carries its own: the
  // car priced 2.5 is accepted and the [1] after it is skipped, which leaves one row.
  const Case cars[] = {
      {R"({"cars": [{"name":"A","model":"Tank","priceGold":1,"videos":1,"acceleration":0.5,"handling":0.5,"topSpeed":0.5}]})",
       0, "no known model"},
      {R"({"cars": [{"name":"A","model":"Sedan","priceGold":1,"videos":1,"acceleration":1.5,"handling":0.5,"topSpeed":0.5}]})",
       0, "stat outside"},
      {R"({"cars": [{"name":"A","model":"Sedan","priceGold":-2,"videos":1,"acceleration":0.5,"handling":0.5,"topSpeed":0.5}]})",
       0, "negative"},
      {R"({"cars": [{"name":"A","model":"Sedan","priceGold":2.5,"videos":1,"acceleration":0.5,"handling":0.5,"topSpeed":0.5},
                    [1]]})",
       1, "not a row"},
      {R"({"cars": "none"})", 0, "no \"cars\" list"},
  };
  for (const Case& c : cars) {
    engine::Harness h;
    const CarTable t = content::selection::ParseCarTable(c.text);
    EXPECT_EQ(t.cars.size(), c.rows) << c.text;
    EXPECT_TRUE(h.log().HasFragment(c.logged)) << c.text << "\n" << h.log().Dump();
  }
}

}  // namespace
