/*
 * Checks where kit::InstalledApps gets its package ids and how it behaves when they cannot be
 * read. A list file in the data folder comes before the one in the assets, and code can also
 * supply or change the list. A failed read is remembered: questions then throw DeviceAppsError and
 * Launch returns false, until a Reload or Replace supplies a good list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/harness/Harness.h"
#include "kit/device_apps/InstalledApps.h"
#include "tests/support/AssetsFolder.h"
#include "tests/support/RandomBytes.h"

namespace {
namespace fs = std::filesystem;

// Creates missing parent folders and replaces any earlier content, so it serves for both new and
// changed files. The temporary stream closes at the end of the statement, so the text is written
// out before anything reads it.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

using testing_support::AssetsFolder;

TEST(InstalledAppsTest, TheListComesFromTheDataFolderOrTheAssets) {
  struct Case {
    const char* name;
    std::optional<std::string> inData;    // nullopt: no file
    std::optional<std::string> inAssets;  // nullopt: no file
    // False expects an error text, one logged error and questions that throw.
    bool readable;
    std::vector<std::string> installed;
  };
  // Having no file is an empty list and not an error. A damaged data file is an error even though
  // the assets file is good: there is no falling back. The oversized row is a well-formed empty
  // array of 2,097,154 bytes, so only its size can get it refused.
  const Case cases[] = {
      {"neither: nothing installed", std::nullopt, std::nullopt, true, {}},
      {"assets", std::nullopt, R"(["com.studio.racer"])", true, {"com.studio.racer"}},
      {"data folder wins",
       R"(["com.studio.flyer", "com.studio.racer"])",
       R"(["com.other"])",
       true,
       {"com.studio.flyer", "com.studio.racer"}},
      {"damaged data file", "[\"com.studio.racer\"", R"(["com.other"])", false, {}},
      {"not an array", R"({"installed":["a"]})", std::nullopt, false, {}},
      {"not strings", R"(["a", 3])", std::nullopt, false, {}},
      // The refused entry is never printed into the error (it may be huge or deep).
      {"an object entry", R"(["a", {"secret": "x"}])", std::nullopt, false, {}},
      {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), std::nullopt, false, {}},
      {"deep inside an entry",
       "[\"a\", " + std::string(5000, '[') + std::string(5000, ']') + "]",
       std::nullopt,
       false,
       {}},
      {"far too large", "[" + std::string(2 * 1024 * 1024, ' ') + "]", std::nullopt, false, {}},
      {"a folder", std::nullopt, std::nullopt, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    // Keeps the row's assets inside its own data folder, so the shipped list cannot stand in for a
    // missing file.
    const fs::path assets = h.dataFolder() / "fixture-assets";
    fs::create_directories(assets);
    // Must be in place before Install, which reads the list.
    AssetsFolder scoped(assets);
    if (c.inData) Write(h.dataFolder() / "installed_apps.json", *c.inData);
    if (c.inAssets) Write(assets / "device_apps/installed_apps.json", *c.inAssets);
    // Selected by the row's name, so the two must change together. The path then exists but cannot
    // be read as a file.
    if (std::string_view(c.name) == "a folder")
      fs::create_directories(h.dataFolder() / "installed_apps.json");

    auto& apps = kit::InstalledApps::Install(h.engine());
    EXPECT_EQ(&apps, kit::InstalledApps::Find());
    EXPECT_EQ(apps.error().empty(), c.readable) << apps.error();
    EXPECT_EQ(apps.error().find("secret"), std::string::npos) << apps.error();
    // Bounds the message even for the row with 200,000 brackets, where quoting the input would
    // flood the log.
    EXPECT_LT(apps.error().size(), 300u);
    EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), c.readable ? 0 : 1) << h.log().Dump();
    if (c.readable) {
      EXPECT_EQ(apps.Installed(), c.installed);
      for (const auto& id : c.installed) EXPECT_TRUE(apps.IsInstalled(id));
      EXPECT_FALSE(apps.IsInstalled("com.not.there"));
      EXPECT_FALSE(apps.IsInstalled(""));
    } else {
      // A package manager that cannot be asked fails the question, it does not answer "no".
      EXPECT_THROW(apps.IsInstalled("com.studio.racer"), kit::DeviceAppsError);
      EXPECT_THROW(apps.GetLaunchIntentForPackage("com.studio.racer"), kit::DeviceAppsError);
      // Unlike the questions above, launching reports an unreadable list as false instead of
      // throwing.
      EXPECT_FALSE(apps.Launch("com.studio.racer"));
    }
  }
}

TEST(InstalledAppsTest, LaunchIntentsAndLaunchesFollowTheScriptedList) {
  engine::Harness h;
  // Built from a list in code, so no file takes part in this test.
  kit::InstalledApps apps(std::vector<std::string>{"com.studio.racer"});
  ASSERT_TRUE(apps.GetLaunchIntentForPackage("com.studio.racer"));
  EXPECT_EQ(apps.GetLaunchIntentForPackage("com.studio.racer")->packageId, "com.studio.racer");
  // An app that is not installed gives an empty result and no exception, because the list itself
  // is known.
  EXPECT_FALSE(apps.GetLaunchIntentForPackage("com.studio.flyer"));

  apps.SetInstalled("com.studio.flyer", true);
  apps.SetInstalled("com.studio.racer", false);
  EXPECT_TRUE(apps.Launch("com.studio.flyer"));
  EXPECT_FALSE(apps.Launch("com.studio.racer"));
  // Only launches that succeeded are recorded; the refused racer leaves no entry.
  EXPECT_EQ(apps.Launches(), std::vector<std::string>{"com.studio.flyer"});
  EXPECT_TRUE(h.log().Has("device apps: launch com.studio.flyer"));
}

TEST(InstalledAppsTest, ReloadPicksUpAChangedFileAndReplaceEndsAnUnreadableOne) {
  engine::Harness h;
  Write(h.dataFolder() / "installed_apps.json", "not json");
  // An unreadable file does not make the constructor throw; the failure is kept in error().
  kit::InstalledApps apps;
  EXPECT_FALSE(apps.error().empty());
  Write(h.dataFolder() / "installed_apps.json", R"(["com.studio.racer"])");
  // A good read also clears the earlier error, so questions are answered again.
  apps.Reload();
  EXPECT_TRUE(apps.IsInstalled("com.studio.racer"));

  Write(h.dataFolder() / "installed_apps.json", "[");
  apps.Reload();
  // The list read before is not kept after a failed reload: the racer was installed a moment ago,
  // yet asking now throws.
  EXPECT_THROW(apps.IsInstalled("com.studio.racer"), kit::DeviceAppsError);
  // Ends the error state without a file and swaps the whole list, so the racer is gone.
  apps.Replace({"com.studio.flyer"});
  EXPECT_TRUE(apps.IsInstalled("com.studio.flyer"));
  EXPECT_FALSE(apps.IsInstalled("com.studio.racer"));
}

TEST(InstalledAppsTest, RandomBytesAreRefusedOrReadNeverCrash) {
  for (const std::string& text : testing_support::RandomInputs(5, 80)) {
    std::string error;
    const auto ids = kit::ParseInstalledApps(text, error);
    // Exactly one of the two must hold: a list with an empty error, or no list and a reason.
    EXPECT_NE(ids.has_value(), !error.empty());
  }
}

TEST(InstalledAppsTest, ShippedListParses) {
  engine::Harness h;
  // Nothing was written to the data folder, so the list is taken from the real assets.
  kit::InstalledApps apps;
  EXPECT_TRUE(apps.error().empty()) << apps.error();
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
