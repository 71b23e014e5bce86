/*
 * Checks how a process start time is read from one status line, and how a startup report splits
 * elapsed time into marked steps. The parsing cases sit in a table where an empty optional means
 * the line must be refused. The report case runs on real time, so it checks lower bounds and sums
 * rather than exact durations.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/StartupReport.h"

using namespace app;

namespace {

TEST(StartupReportTest, ProcessStartIsReadFromItsStatLineAndBadLinesGiveNothing) {
  // Fields after the name: state, then 18 more before the start time (field 22).
  const std::string fields = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 ";
  struct Case {
    const char* name;
    std::string line;
    long ticks;
    std::optional<double> expected;
  };
  // The number after the shared fields is divided by the tick rate: 12345 at 100 gives 123.45. The
  // name containing ") (" parses only if the name ends at the last closing parenthesis.
  const Case cases[] = {
      {"plain name", "42 (rivex)" + fields + "12345 99 100", 100, 123.45},
      {"a name with spaces and parentheses", "42 (a) (b c)" + fields + "500 99", 100, 5.0},
      {"the start time is the last field", "42 (rivex)" + fields + "250", 250, 1.0},
      {"too few fields", "42 (rivex) S 1 2 3", 100, std::nullopt},
      {"no name at all", "42 rivex" + fields + "12345", 100, std::nullopt},
      {"start time is not a number", "42 (rivex)" + fields + "12x45 1", 100, std::nullopt},
      {"negative start time", "42 (rivex)" + fields + "-5 1", 100, std::nullopt},
      {"empty line", "", 100, std::nullopt},
      {"no clock rate", "42 (rivex)" + fields + "12345", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> got = ProcessStartSeconds(c.line, c.ticks);
    // Stops on a mismatch, so the expected value is known to exist when it is dereferenced below.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected);
    }
  }
}

TEST(StartupReportTest, StepsAddUpToTheTotalAndTheFirstCountsTheTimeBeforeTheReport) {
  StartupReport report(std::chrono::milliseconds(40));
  report.Mark("before");
  report.Mark("after");
  ASSERT_EQ(report.steps().size(), 2u);
  // The 40 ms handed to the constructor must land in the first step.
  EXPECT_GE(report.steps()[0].ms, 40.0);
  EXPECT_GE(report.steps()[1].ms, 0.0);
  EXPECT_DOUBLE_EQ(report.totalMs(), report.steps()[0].ms + report.steps()[1].ms);
  const auto lines = report.Lines();
  // Two steps and the closing total.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("before"), std::string::npos);
  EXPECT_NE(lines[2].find("total"), std::string::npos);
}

}  // namespace
