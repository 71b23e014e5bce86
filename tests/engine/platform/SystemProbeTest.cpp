#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/SystemProbe.h"

using namespace engine;

namespace {

TEST(SystemProbeTest, ParsesMemoryAndProcessorTexts) {
  EXPECT_EQ(ParseMemTotalMB("MemTotal:       24680648 kB\nMemFree:        23011044 kB\n"), 24102);
  EXPECT_EQ(ParseMemTotalMB("MemFree: 1000 kB\nMemTotal: 2097152 kB"), 2048);
  EXPECT_EQ(ParseMemTotalMB("MemFree: 1000 kB\n"), std::nullopt);
  EXPECT_EQ(ParseMemTotalMB("MemTotal: lots\n"), std::nullopt);

  // The fastest core counts; lines of other fields with "MHz" in the value do not.
  EXPECT_EQ(ParseCpuInfoMHz("processor\t: 0\ncpu MHz\t\t: 1800.000\nprocessor\t: 1\ncpu MHz\t\t: 2445.6\n"
                            "model name\t: Fast CPU @ 3.00GHz\n"),
            2446);
  EXPECT_EQ(ParseCpuInfoMHz("processor : 0\nBogoMIPS : 50.00\n"), std::nullopt);  // e.g. ARM
  EXPECT_EQ(ParseCpuInfoMHz("cpu MHz : 0.000\n"), std::nullopt);

  EXPECT_EQ(ParseKHzAsMHz("3600000\n"), 3600);
  EXPECT_EQ(ParseKHzAsMHz("  2208000"), 2208);
  EXPECT_EQ(ParseKHzAsMHz(""), std::nullopt);
}

TEST(SystemProbeTest, ThisMachineAnswers) {
  const MachineFacts facts = ProbeMachine();
  ASSERT_TRUE(facts.memoryMB.has_value());  // sysconf answers where /proc does not
  EXPECT_GT(*facts.memoryMB, 0);
}

}  // namespace
