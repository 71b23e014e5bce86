/*
 * Exercises the breadcrumb log of kit::CrashLog against a real file in the data folder of an
 * engine::Harness. Each test starts a harness first, because the log places its file in that
 * folder, then appends crumbs and reads them back with Lines(). The checks cover the line format,
 * the size bound, which crumbs are dropped and which file names are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/harness/Harness.h"
#include "kit/services/CrashLog.h"

namespace {

const std::regex kLine(R"((\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z) (.*))");

// Strips the timestamp so tests can compare text alone. A line without a valid timestamp comes
// back as a marker holding the whole line, so a comparison fails with the offending line visible.
std::string TextOf(const std::string& line) {
  std::smatch m;
  return std::regex_match(line, m, kLine) ? m[2].str() : "<no timestamp: " + line + ">";
}

TEST(CrashLogTest, BreadcrumbsAreTimestampedLinesInTheDataFolder) {
  engine::Harness h;
  kit::CrashLog log;
  EXPECT_EQ(log.file().parent_path(), h.dataFolder());
  EXPECT_TRUE(log.Append("Session_1"));
  EXPECT_TRUE(log.Append("two\nlines\r\nmade one"));
  EXPECT_TRUE(log.Append(""));

  const auto lines = kit::CrashLog().Lines();  // read back by a fresh instance, as after a crash
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(TextOf(lines[0]), "Session_1");
  // Each line-break character becomes one space, which keeps a crumb on one line: "\n" gives one
  // space and "\r\n" gives two.
  EXPECT_EQ(TextOf(lines[1]), "two lines  made one");
  EXPECT_EQ(TextOf(lines[2]), "");
}

TEST(CrashLogTest, FileStaysUnderItsBoundAndKeepsTheNewest) {
  engine::Harness h;
  kit::CrashLogOptions options;
  options.maxBytes = 1024;
  kit::CrashLog log(options);
  // A crumb takes at least 32 characters (24 of timestamp, a space, "crumb 0"), so 300 of them
  // come to over 9600 bytes and force trimming at 1024.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(log.Append("crumb " + std::to_string(i)));
  // A single line longer than the bound is cut, not allowed to blow it.
  ASSERT_TRUE(log.Append(std::string(5000, 'x')));
  ASSERT_TRUE(log.Append("last"));

  EXPECT_LE(std::filesystem::file_size(log.file()), 1024u);
  const auto lines = log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(TextOf(lines.back()), "last");
  // Only the first ten characters are compared, since the test does not fix where the long line is
  // cut.
  EXPECT_EQ(TextOf(lines[lines.size() - 2]).substr(0, 10), std::string(10, 'x'));
  // Trimming has to remove whole lines: a cut through the middle of one would leave a remnant with
  // no timestamp.
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, kLine)) << line;
}

TEST(CrashLogTest, AFileGrownPastAnyReasonStartsAfresh) {
  engine::Harness h;
  kit::CrashLog log;
  std::ofstream(log.file(), std::ios::binary) << std::string(17 * 1024 * 1024, 'x');  // past the read cap
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_TRUE(log.Append("after"));
  EXPECT_LE(std::filesystem::file_size(log.file()), kit::CrashLogOptions{}.maxBytes);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(TextOf(lines[0]), "after");
}

TEST(CrashLogTest, OldCrumbsGoOldestFirst) {
  engine::Harness h;
  kit::CrashLogOptions options;
  options.maxBytes = 2048;
  kit::CrashLog log(options);
  for (int i = 0; i < 200; ++i) log.Append("crumb " + std::to_string(i));
  const auto lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_LT(lines.size(), 200u);
  // What is left is an unbroken run ending with the newest.
  const int first = 200 - static_cast<int>(lines.size());
  // If 50 lines survive, first is 150 and lines[0] must read "crumb 150"; a gap or a swap anywhere
  // breaks the match.
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(TextOf(lines[i]), "crumb " + std::to_string(first + static_cast<int>(i)));
}

TEST(CrashLogTest, AFileNameOutsideTheDataFolderIsRefused) {
  for (const char* name : {"../crumbs.log", "/tmp/crumbs.log", ""}) {
    SCOPED_TRACE(name);
    engine::Harness h;
    kit::CrashLogOptions options;
    options.fileName = name;
    kit::CrashLog log(options);
    EXPECT_FALSE(log.Append("x"));
    EXPECT_TRUE(log.file().empty());
    // Construction and the refused Append together log a single error, not one each.
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 1);
  }
}

}  // namespace
