/*
 * Checks the parsers for the weapon and vehicle unlock tables, first with damaged rows and then
 * with the shipped data. Each damaged row is placed ahead of a known good one in a small document,
 * so the row count shows whether the loader went on after the bad row. A fragment of the log shows
 * that it was refused for the expected reason. The shipped tables are then checked for size and
 * grouping.
 */
#include "content/shared/UnlockTables.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/harness/Harness.h"

namespace {

// A designer's slip in one row costs that row only: the good row after it still loads.
TEST(UnlockTablesTest, ABadRowIsSkippedWithALineAndTheRestLoads) {
  struct Case {
    std::string row;  // "" : the whole document is `doc`
    std::string doc;
    std::size_t rows;  // rows read, the good one included
    // A piece of the expected message, not the whole line, so the wording around it may change.
    const char* logged;
  };
  const std::string goodWeapon =
      R"({"name":"Bat","kind":"Melee","damage":20,"range":2,"fireInterval":0.5,"clipSize":0,"reserve":0,"price":0,"videos":0})";
  // The Rifle and the Axe break the same rule from opposite sides: a gun needs a clip above 0, a
  // melee weapon must have 0. Damage given as text ends up as "not positive", like a plain 0. A
  // document without a usable list gives 0 rows, because the good row is not in it.
  const Case weapons[] = {
      {R"({"kind":"Pistol","damage":20,"range":80,"fireInterval":0.3,"clipSize":12,"reserve":48,"price":0,"videos":0})",
       "", 1, "has no name"},
      {R"({"name":"Ray","kind":"Laser","damage":20,"range":80,"fireInterval":0.3,"clipSize":12,"reserve":48,"price":0,"videos":0})",
       "", 1, "no kind the gunplay fires"},
      {R"({"name":"P","kind":"Pistol","damage":0,"range":80,"fireInterval":0.3,"clipSize":12,"reserve":48,"price":0,"videos":0})",
       "", 1, "not positive"},
      {R"({"name":"P","kind":"Pistol","damage":20,"range":80,"fireInterval":-1,"clipSize":12,"reserve":48,"price":0,"videos":0})",
       "", 1, "not positive"},
      {R"({"name":"P","kind":"Rifle","damage":20,"range":80,"fireInterval":0.3,"clipSize":0,"reserve":48,"price":0,"videos":0})",
       "", 1, "clip that does not suit"},
      {R"({"name":"Axe","kind":"Melee","damage":20,"range":2,"fireInterval":0.3,"clipSize":6,"reserve":0,"price":0,"videos":0})",
       "", 1, "clip that does not suit"},
      {R"({"name":"P","kind":"Pistol","damage":20,"range":80,"fireInterval":0.3,"clipSize":12,"reserve":48,"price":-5,"videos":0})",
       "", 1, "negative count or price"},
      {R"({"name":"P","kind":"Pistol","damage":"lots","range":80,"fireInterval":0.3,"clipSize":12,"reserve":48,"price":0,"videos":0})",
       "", 1, "not positive"},
      {"[1]", "", 1, "not a row"},
      {"null", "", 1, "not a row"},
      {"", R"({"weapons": {"name":"P"}})", 0, "no \"weapons\" list"},
      {"", "{\"weapons\": [", 0, "no \"weapons\" list"},
  };
  for (const Case& c : weapons) {
    // A new harness for each case gives an empty log, so a message repeated in several cases, such
    // as "not positive", cannot be matched from an earlier one.
    engine::Harness h;
    // The bad row comes first, so a loader that stopped at it would return 0 rows and not the good
    // one.
    const std::string text = c.row.empty() ? c.doc : "{\"weapons\": [" + c.row + "," + goodWeapon + "]}";
    const content::WeaponTable t = content::ParseWeaponTable(text);
    ASSERT_EQ(t.weapons.size(), c.rows) << text;
    EXPECT_TRUE(h.log().HasFragment(c.logged)) << text << "\n" << h.log().Dump();
    if (c.rows == 1) {
      EXPECT_EQ(t.weapons[0].name, "Bat");
    }
  }

  const std::string goodVehicle = R"({"name":"Scooter","model":"Bike","paintSeed":2,"price":0,"videos":0})";
  // The negative paintSeed is the milder slip: it is logged but the row stays, hence 2 rows where
  // the other bad rows leave 1.
  const Case vehicles[] = {
      {R"({"name":"Tank","model":"Tank","price":0,"videos":0})", "", 1, "no known model"},
      {R"({"model":"Sedan","price":0,"videos":0})", "", 1, "has no name"},
      {R"({"name":"Cab","model":"Taxi","price":10,"videos":-1})", "", 1, "negative price"},
      {R"({"name":"Cab","model":"Taxi","paintSeed":-3,"price":10,"videos":1})", "", 2, "paintSeed"},
      {"\"Sedan\"", "", 1, "not a row"},
      {"", R"({"cars": []})", 0, "no \"vehicles\" list"},
  };
  for (const Case& c : vehicles) {
    engine::Harness h;
    const std::string text = c.row.empty() ? c.doc : "{\"vehicles\": [" + c.row + "," + goodVehicle + "]}";
    const content::InPlayVehicleTable t = content::ParseInPlayVehicleTable(text);
    ASSERT_EQ(t.vehicles.size(), c.rows) << text;
    EXPECT_TRUE(h.log().HasFragment(c.logged)) << text << "\n" << h.log().Dump();
    if (!t.vehicles.empty()) {
      // The good row was appended last, so back() is the scooter whether 1 or 2 rows were read.
      // Its Bike model must leave the car flag unset.
      EXPECT_FALSE(t.vehicles.back().car) << "the bike is the last good row";
    }
  }
}

// The shipped tables: eight full blocks of six weapons the gunplay can fire, and the vehicles.
TEST(UnlockTablesTest, TheShippedTablesFillEveryBlock) {
  engine::Harness h;
  const auto& weapons = content::Weapons().weapons;
  ASSERT_EQ(weapons.size(), 48u) << h.log().Dump();
  // Block 7 covers weapons 42 to 47, which uses up the 48. Every weapon is compared with the first
  // of its block; two blocks sharing a group would not be noticed here.
  for (std::size_t block = 0; block < 8; ++block) {
    for (std::size_t i = block * 6; i < block * 6 + 6; ++i)
      EXPECT_EQ(weapons[i].group, weapons[block * 6].group) << "weapon " << i << " is out of its block";
  }
  // A lower bound, so vehicles can be added without touching the test, while the weapon count is
  // exact.
  EXPECT_GE(content::InPlayVehicles().vehicles.size(), 17u);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

}  // namespace
