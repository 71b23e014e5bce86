/*
 * Checks a table of strings against their percent-encoded form, byte by byte and with uppercase
 * hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/PercentEncoding.h"

namespace {

TEST(PercentEncodingTest, OnlyUnreservedBytesPassUnchanged) {
  struct Case {
    // A std::string and not a char pointer, so that one case can hold a zero byte in its middle.
    std::string text;
    const char* encoded;
  };
  const Case cases[] = {
      {"com.studio.game_2-b~", "com.studio.game_2-b~"},
      {"", ""},
      {"a&b=c", "a%26b%3Dc"},
      {"x#frag?q", "x%23frag%3Fq"},
      {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
      {"a b+c%", "a%20b%2Bc%25"},
      {std::string("a\0b", 3), "a%00b"},
      {"\xC3\xA9\xFF", "%C3%A9%FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(engine::PercentEncode(c.text), c.encoded);
  }
}

}  // namespace
