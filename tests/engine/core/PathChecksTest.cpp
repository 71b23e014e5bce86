/*
 * Checks that asset and data paths stay inside their folders and that asset reads respect a size
 * limit. Fixed cases pair a path with the expected answer of both checks, and generated inputs
 * then test the containment rule itself where no answer is known beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/harness/Harness.h"
#include "tests/support/RandomBytes.h"

using namespace engine;

namespace {

TEST(PathChecksTest, AssetAndDataPathsRefuseEscapesAbsolutePathsAndNul) {
  Harness h;
  struct Case {
    std::string path;
    bool asset;  // Assets::Path gives a path
    bool data;   // DataFolder::Contains
  };
  // A path may contain ".." as long as it does not climb out of the folder. The explicit lengths
  // keep what follows an embedded NUL: "game/sounds.json" is 16 characters, plus the NUL and
  // ".png" makes 21. Without the length the string would end at the NUL and become a valid path.
  const Case cases[] = {
      {"game/sounds.json", true, true},
      {"a/../game/sounds.json", true, true},
      {"../secrets", false, false},
      {"game/../../secrets", false, false},
      {"/etc/passwd", false, false},
      {"", false, false},
      {std::string("game/sounds.json\0.png", 21), false, false},
      {std::string("\0", 1), false, false},
      {std::string("cache/\0/../../../etc/passwd", 27), false, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(!Assets::Path(c.path).empty(), c.asset) << c.path;
    EXPECT_EQ(DataFolder::Contains(c.path), c.data) << c.path;
    EXPECT_EQ(log.CountLevel(LogLevel::Error), c.asset ? 0 : 1) << log.Dump();
  }
  for (const std::string& path : testing_support::RandomInputs(91, 40)) {
    LogCapture quiet;
    const auto resolved = Assets::Path(path);
    // Whatever is accepted lies inside the assets folder.
    if (!resolved.empty()) {
      // The relative path begins with ".." when the result lies outside the folder, and is empty
      // when no relative path can be formed.
      const auto inside = resolved.lexically_relative(Assets::Folder());
      ASSERT_FALSE(inside.empty()) << path;
      EXPECT_NE(*inside.begin(), "..") << path;
    }
    (void)DataFolder::Contains(path);
  }
}

TEST(PathChecksTest, AssetReadsHaveACap) {
  LogCapture log;
  const auto text = Assets::ReadText("game/sounds.json");
  ASSERT_TRUE(text);
  // The cap is inclusive: a limit equal to the file's size passes, one byte less is refused.
  EXPECT_TRUE(Assets::ReadText("game/sounds.json", text->size()));
  EXPECT_FALSE(Assets::ReadText("game/sounds.json", text->size() - 1));
  EXPECT_TRUE(log.HasFragment("too large")) << log.Dump();
}

}  // namespace
