/*
 * Checks that Files reads, writes, replaces and deletes inside the data folder and refuses paths
 * that lead out of it. The harness supplies the data folder, and the fixture adds a second folder
 * outside it with a file that must stay untouched. Refusals are checked three ways: by the return
 * value, by the logged errors and by looking at the disk afterwards through std::filesystem.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DataFolder.h"
#include "engine/core/FileReader.h"
#include "engine/harness/Harness.h"
#include "engine/net/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Goes round Files on purpose: it has to read the file outside the data folder, which Files
// refuses.
std::string Slurp(const fs::path& p) { return ReadWholeFile(p).bytes; }

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time from sharing, and deleting, each other's
    // folder.
    outside = fs::temp_directory_path() / ("files-outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "keep out";
  }
  void TearDown() override { fs::remove_all(outside); }

  Harness h;
  fs::path outside;
};

TEST_F(FilesTest, WriteReadReplaceAndDeleteInsideTheDataFolder) {
  // The length is given because the string would otherwise end at the NUL after "PNG". It counts
  // 16 characters plus the literal's closing NUL, so the data also ends in a zero byte.
  const std::string bytes("\x89PNG\0\r\n\x1a picture", 17);  // binary, with a NUL inside
  EXPECT_FALSE(Files::Exists("cache/Icon_MoreApps.json"));
  EXPECT_FALSE(Files::Read("cache/Icon_MoreApps.json"));

  ASSERT_TRUE(Files::Write("cache/Icon_MoreApps.json", bytes));  // the folder on the way is made
  EXPECT_TRUE(Files::Exists("cache/Icon_MoreApps.json"));
  EXPECT_EQ(Files::Read("cache/Icon_MoreApps.json"), bytes);
  // An absolute path inside the folder names the same file.
  EXPECT_EQ(Files::Read((DataFolder::Path() / "cache" / "Icon_MoreApps.json").string()), bytes);

  ASSERT_TRUE(Files::Write("cache/Icon_MoreApps.json", "{}"));
  EXPECT_EQ(Files::Read("cache/Icon_MoreApps.json"), "{}");
  // Replacing leaves no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(DataFolder::Path() / "cache"), fs::directory_iterator()), 1);

  // A link inside the folder to a file inside it is fine.
  fs::create_symlink(DataFolder::Path() / "cache" / "Icon_MoreApps.json", DataFolder::Path() / "alias.json");
  EXPECT_EQ(Files::Read("alias.json"), "{}");

  EXPECT_TRUE(Files::Delete("cache/Icon_MoreApps.json"));
  EXPECT_FALSE(Files::Exists("cache/Icon_MoreApps.json"));
  EXPECT_FALSE(Files::Delete("cache/Icon_MoreApps.json"));  // already gone: not an error
  // Covers the whole test: asking for, reading or deleting a file that is not there returns false
  // or nothing without logging an error.
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0) << h.log().Dump();
}

TEST_F(FilesTest, PathsLeadingOutAreRefused) {
  fs::create_directory_symlink(outside, DataFolder::Path() / "linked-folder");
  fs::create_symlink(outside / "secret.txt", DataFolder::Path() / "linked-file");
  // Unique to this process, so finding this name beside the data folder later can only mean that a
  // write got out.
  const std::string escapeName = "files-escape-" + std::to_string(::getpid());
  struct Case {
    std::string path;
    bool tryWriting;  // never aim writes at real system files, even though they must fail
  };
  const Case cases[] = {
      {"../x", true},
      {"../" + escapeName, true},
      {"cache/../../" + escapeName, true},
      {"cache/../inside-after-all.txt", true},  // ".." is refused outright
      {"/etc/passwd", false},
      {(outside / "secret.txt").string(), true},
      {"linked-folder/secret.txt", true},
      {"linked-folder/new.txt", true},
      {"linked-file", true},
      {"", true},
      {".", true},
      {DataFolder::Path().string(), true},
      {std::string("inside.txt\0/../../x", 20), true},  // the system would stop reading at the NUL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_FALSE(Files::Exists(c.path));
    EXPECT_FALSE(Files::Read(c.path));
    // Each refused call logs one error: two for Exists and Read, four when Write and Delete are
    // tried as well.
    int calls = 2;
    if (c.tryWriting) {
      EXPECT_FALSE(Files::Write(c.path, "overwritten"));
      EXPECT_FALSE(Files::Delete(c.path));
      calls += 2;
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), calls) << log.Dump();
    EXPECT_TRUE(log.HasFragment("file path refused"));
  }
  EXPECT_EQ(Slurp(outside / "secret.txt"), "keep out");
  EXPECT_FALSE(fs::exists(outside / "new.txt"));
  EXPECT_FALSE(fs::exists(DataFolder::Path().parent_path() / escapeName));
  EXPECT_FALSE(fs::exists(DataFolder::Path() / "inside-after-all.txt"));
  // Delete must not remove the link either; the path is refused before anything on disk changes.
  EXPECT_TRUE(fs::is_symlink(DataFolder::Path() / "linked-file"));
}

TEST_F(FilesTest, ReadsAreCappedAndAFolderIsUnreadable) {
  ASSERT_TRUE(Files::Write("cache/ten.bin", "0123456789"));
  // The limit is inclusive: ten bytes pass a limit of 10 and are refused at 9, with no shortened
  // result.
  EXPECT_EQ(Files::Read("cache/ten.bin", 10), "0123456789");
  LogCapture log;
  EXPECT_FALSE(Files::Read("cache/ten.bin", 9));
  EXPECT_TRUE(log.HasFragment("too large")) << log.Dump();
  EXPECT_FALSE(Files::Read("cache/"));
  fs::create_directories(DataFolder::Path() / "cache" / "folder");
  EXPECT_FALSE(Files::Read("cache/folder"));
  EXPECT_TRUE(log.HasFragment("not a regular file")) << log.Dump();
}

}  // namespace
