/*
 * Holds the address checks to a table of accepted and refused strings, then to random input. Each
 * table row goes through both predicates because they differ: a mail address may be handed to the
 * system opener but not fetched as a page.
 */
#include "engine/platform/UrlCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/RandomBytes.h"

using namespace engine;

namespace {

TEST(UrlCheckTest, WebAndMailAddressesWithAHostAndNothingElse) {
  struct Case {
    std::string url;
    bool web;       // IsWebUrl: fetched or opened as a page
    bool openable;  // IsOpenableUrl: handed to the system opener
  };
  // The example prefix up to its slash is 20 characters, so the last two rows are exactly
  // kMaxUrlLength long, which passes, and one longer, which does not. The row with the NUL states
  // its length, 20 + 1 + 4 = 25, because a string built from the bare literal would end at the NUL
  // and be a valid address.
  const Case cases[] = {
      {"https://example.org/privacy", true, true},
      {"http://example.org", true, true},
      {"HTTPS://Example.org/a?b=c#d", true, true},
      {"http://user@example.org:8080/x", true, true},
      {"http://127.0.0.1:1/", true, true},
      {"http://[::1]:80/", true, true},
      {"https://example.org/a%20b", true, true},
      {"mailto:support@example.com?subject=Hi%20there", false, true},
      // no host
      {"http://?a", false, false},
      {"http://#a", false, false},
      {"https://", false, false},
      {"https:///etc/passwd", false, false},
      {"http://@/", false, false},
      {"http://:80/", false, false},
      {"http://[]/", false, false},
      {"http://a:b/", false, false},
      {"http://a:/", false, false},
      {"http://a:123456/", false, false},
      {"mailto:", false, false},
      // bad scheme
      {"file:///etc/passwd", false, false},
      {"ftp://example.org/x", false, false},
      {"javascript:alert(1)", false, false},
      {"market://details?id=x", false, false},
      {"example.org", false, false},
      {"-h", false, false},
      {"", false, false},
      // spaces, quotes, control characters, NUL
      {" https://example.org", false, false},
      {"https://example.org/a b", false, false},
      {"https://example.org/\"; rm -rf ~", false, false},
      {"https://example.org/'x'", false, false},
      {"https://example.org/$(reboot)`id`", false, false},
      {"https://example.org\\@evil", false, false},
      {"https://example.org/\nsecond", false, false},
      {"https://example.org/\t", false, false},
      {"https://example.org/\x7f", false, false},
      {std::string("https://example.org/\0.png", 25), false, false},
      {"https://example.org/\xc3\xa9", false, false},  // non-ASCII must arrive escaped
      {"https://example.org/%zz", false, false},
      {"https://example.org/%4", false, false},
      // length
      {"https://example.org/" + std::string(kMaxUrlLength - 20, 'a'), true, true},
      {"https://example.org/" + std::string(kMaxUrlLength - 19, 'a'), false, false},
  };
  for (const Case& c : cases) {
    // Cutting the address to 60 characters keeps the overlong rows from flooding the failure
    // message.
    EXPECT_EQ(IsWebUrl(c.url), c.web) << c.url.substr(0, 60);
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url.substr(0, 60);
  }
  // No row above is web without being openable, so the wider check alone is asked here.
  for (const std::string& text : testing_support::RandomInputs(3, 200)) {
    // Nothing random may pass as an address, whatever else it does.
    EXPECT_FALSE(IsOpenableUrl(text)) << text;
  }
}

}  // namespace
