/*
 * Checks that the curl library is loaded at run time with its functions found, and that a missing
 * or unrelated library gives no table and exactly one error line.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

using namespace engine;

namespace {

TEST(CurlLibraryTest, LoadsCurlAndRefusesLibrariesThatAreNotIt) {
  struct Case {
    const char* library;
    bool loads;
    const char* logged;  // fragment of the one error line, when it fails
  };
  const Case cases[] = {
      {detail::kCurlLibrary, true, nullptr},
      {"libno-such-library.so.9", false, "libno-such-library.so.9 could not be loaded"},
      {"libz.so.1", false, "libz.so.1 has no curl_global_init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    LogCapture log;
    const auto api = detail::LoadCurl(c.library);
    EXPECT_EQ(api.has_value(), c.loads);
    if (c.loads) {
      EXPECT_NE(api->multi_wakeup, nullptr);
      EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    } else {
      ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
      EXPECT_TRUE(log.HasFragment(c.logged)) << log.Dump();
    }
  }
  ASSERT_NE(detail::Curl(), nullptr);
  // Repeated calls share one table.
  EXPECT_EQ(detail::Curl(), detail::Curl());
}

}  // namespace
