/*
 * Checks which relative paths kit::IsPlainRelativePath accepts, comparing a table of names with
 * the expected answers.
 */
#include "kit/services/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainRelativePathTest, OnlyNamesThatStayWhereTheyArePut) {
  struct Case {
    std::string path;
    bool plain;
  };
  // What counts is where the path ends up: "a/../b.json" is just b.json and passes. The explicit
  // length 19 keeps the bytes after the embedded null.
  const Case cases[] = {
      {"crash_breadcrumbs.log", true},
      {"services/remote_values.json", true},
      {"a/../b.json", true},
      {"", false},
      {".", false},
      {"a/..", false},
      {"../outside.json", false},
      {"services/../../outside.json", false},
      {"/etc/passwd", false},
      {std::string("values.json\0../../x", 19), false},
      {std::string("\0", 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::IsPlainRelativePath(c.path), c.plain) << c.path;
}

}  // namespace
