/*
 * Runs the phone number reader on inline JSON and on the shipped table, checking the returned rows
 * against the harness log. Spawn names have to be registered before reading, because a row naming
 * an unregistered one is dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/PhoneNumbers.h"
#include "engine/harness/Harness.h"

namespace {

// Each bad row is skipped with a line of its own; the good rows around it are kept in order.
TEST(PhoneNumbersTest, BadRowsAreSkippedWithALogLine) {
  engine::Harness h;
  h.RegisterEmptyTemplate("Phone/Thing");
  const char* text = R"({"numbers": [
      {"number": "1111", "spawn": "Phone/Thing"},
      "2222",
      {"number": "12345", "spawn": "Phone/Thing"},
      {"number": "12a4", "spawn": "Phone/Thing"},
      {"number": "", "spawn": "Phone/Thing"},
      {"number": 3333, "spawn": "Phone/Thing"},
      {"number": "4707", "spawn": "Phone/Thing"},
      {"number": "6040", "spawn": "Phone/Thing"},
      {"number": "1111", "spawn": "Phone/Thing"},
      {"number": "9999", "spawn": "Phone/Nothing"},
      {"number": "07", "spawn": "Phone/Thing"}
  ]})";
  // Eleven rows go in: the first 1111 and 07 stay, and the other nine are skipped, among them the
  // second 1111 and the unquoted 3333. Leading zeros survive because numbers are kept as text.
  const auto rows = content::ReadPhoneNumbers(text);
  std::vector<std::string> numbers;
  for (const auto& r : rows) numbers.push_back(r->cheatCodeNum);
  EXPECT_EQ(numbers, (std::vector<std::string>{"1111", "07"}));
  int skipped = 0;
  for (const auto& line : h.log().Lines())
    skipped += line.text.find("is skipped") != std::string::npos ? 1 : 0;
  EXPECT_EQ(skipped, 9) << h.log().Dump();
  // The shared instance ends up as the last row kept, here 07.
  EXPECT_EQ(game::CheatCodeData::Instance(), rows.back());
}

TEST(PhoneNumbersTest, AFileWithoutTheListGivesNoNumbers) {
  for (const char* text : {"", "[]", "{\"numbers\": 3}", "{\"numbers\": [", "null"}) {
    // A fresh harness for each text starts the log empty, so exactly one error must come from that
    // text alone.
    engine::Harness h;
    EXPECT_TRUE(content::ReadPhoneNumbers(text).empty()) << text;
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 1) << text;
  }
}

// The shipped table: at least five numbers, each bringing something the game registers.
TEST(PhoneNumbersTest, TheShippedTableIsWhole) {
  engine::Harness h;
  content::RegisterPhoneSpawns();
  const auto rows = content::LoadPhoneNumbers();
  EXPECT_GE(rows.size(), 5u);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
  for (const auto& r : rows) EXPECT_NE(r->objToSpawn.def(), nullptr) << r->cheatCodeNum;
}

}  // namespace
