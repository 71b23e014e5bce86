/*
 * Runs the launcher against the real system and judges it by results: the file a child leaves on
 * disk, its exit code, the log and the count of running children.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/ProcessLauncher.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(ProcessLauncherTest, ArgumentsReachTheProgramWordForWordWithoutAShell) {
  // The process id in the name keeps test runs going on at once out of each other's folder, and
  // clearing it first drops leftovers of a run that stopped early.
  const fs::path dir = fs::temp_directory_path() / ("launcher-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Through a shell this would create "a", "b" and "pwned"; as one argument it names one file.
  const std::string tricky = (dir / "a b; touch pwned $(touch pwned2)").string();
  ProcessLauncher launcher;
  const std::string argv[] = {"touch", tricky};
  const auto pid = launcher.Spawn(argv);
  ASSERT_TRUE(pid.has_value());
  // Waiting has to come before the listing, since touch may not have made its file until it exits.
  EXPECT_EQ(launcher.Wait(*pid), 0);
  EXPECT_EQ(launcher.running(), 0u);

  std::vector<std::string> made;
  for (const auto& e : fs::directory_iterator(dir)) made.push_back(e.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{"a b; touch pwned $(touch pwned2)"});
  fs::remove_all(dir);
}

TEST(ProcessLauncherTest, MissingProgramIsReportedNotRun) {
  LogCapture log;
  ProcessLauncher launcher;
  const std::string argv[] = {"no-such-opener-here"};
  EXPECT_FALSE(launcher.Spawn(argv).has_value());
  EXPECT_TRUE(log.HasFragment("could not start 'no-such-opener-here'"));
  EXPECT_EQ(launcher.running(), 0u);
}

}  // namespace
