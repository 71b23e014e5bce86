/*
 * Checks ReadWholeFile against real files, links, a pipe and /proc entries, each with a byte cap.
 * The fixture gives each test a scratch folder and removes it afterwards. A read must return the
 * exact bytes, or a status with an error text and no bytes.
 */
#include "engine/core/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("file-reader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  // remove_all deletes symbolic links themselves and does not follow them, so the targets of the
  // links made below are untouched.
  void TearDown() override { fs::remove_all(dir); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }

  fs::path dir;
};

TEST_F(FileReaderTest, ReadsWholeFilesUpToTheCapAndSaysWhyOtherwise) {
  // The explicit length of 7 is needed because the text holds a zero byte, where a plain C string
  // would end.
  const std::string binary("PK\0\x01\xff\r\n", 7);
  Write("binary.bin", binary);
  Write("empty.txt", "");
  Write("ten.txt", "0123456789");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // must be refused without waiting for a writer
  // A read of /dev/zero never reaches an end. The case below expects Unreadable, not TooLarge, so
  // it has to be refused for what it is and not for its length.
  fs::create_symlink("/dev/zero", dir / "endless");
  fs::create_symlink(dir / "nowhere", dir / "dangling");

  struct Case {
    fs::path file;
    std::size_t cap;
    FileReadStatus status;
    std::string bytes;
  };
  // The last row's path has a zero byte inside. Passed on as a C string it would be cut to
  // "ten.txt", so it must be refused.
  const Case cases[] = {
      {dir / "binary.bin", kDefaultFileReadCap, FileReadStatus::Ok, binary},
      {dir / "empty.txt", kDefaultFileReadCap, FileReadStatus::Ok, ""},
      {dir / "ten.txt", 10, FileReadStatus::Ok, "0123456789"},  // exactly at the cap
      {dir / "ten.txt", 9, FileReadStatus::TooLarge, ""},
      {dir / "missing.txt", kDefaultFileReadCap, FileReadStatus::Missing, ""},
      {dir / "ten.txt" / "below-a-file", kDefaultFileReadCap, FileReadStatus::Missing, ""},
      {dir / "dangling", kDefaultFileReadCap, FileReadStatus::Missing, ""},
      {dir / "folder", kDefaultFileReadCap, FileReadStatus::Unreadable, ""},
      {dir / "pipe", kDefaultFileReadCap, FileReadStatus::Unreadable, ""},
      {dir / "endless", kDefaultFileReadCap, FileReadStatus::Unreadable, ""},
      {fs::path(std::string("ten.txt\0.png", 12)), kDefaultFileReadCap, FileReadStatus::Unreadable, ""},
  };
  for (const Case& c : cases) {
    const FileReadResult r = ReadWholeFile(c.file, c.cap);
    EXPECT_EQ(r.status, c.status) << c.file << ": " << r.error;
    EXPECT_EQ(r.bytes, c.bytes) << c.file;
    // An error text is present exactly when the read failed.
    EXPECT_EQ(r.error.empty(), r.ok()) << c.file;
  }
}

TEST_F(FileReaderTest, SizeIsCountedAsReadNotAsReported) {
  // Files under /proc report a size of 0 and still hold text; the cap applies to what arrives.
  const FileReadResult status = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status.ok()) << status.error;
  EXPECT_NE(status.bytes.find("Pid:"), std::string::npos);
  EXPECT_EQ(ReadWholeFile("/proc/self/status", 8).status, FileReadStatus::TooLarge);

  // Past the default cap, across several chunks.
  const fs::path big = Write("big.bin", std::string(kDefaultFileReadCap + 1, 'x'));
  EXPECT_EQ(ReadWholeFile(big).status, FileReadStatus::TooLarge);
  // With the cap raised by one byte the same file is read whole, so the refusal above came from
  // the cap alone.
  EXPECT_EQ(ReadWholeFile(big, kDefaultFileReadCap + 1).bytes.size(), kDefaultFileReadCap + 1);
}

}  // namespace
