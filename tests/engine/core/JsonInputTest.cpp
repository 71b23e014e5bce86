/*
 * Checks reading JSON that may be malformed: ParseJson turns text into a document or an error,
 * ReadFields fills a struct from that document, and KeepInRange replaces a number that is out of
 * bounds. The sample types cover the kinds of field a settings struct may hold. The rule
 * throughout is that bad input costs the least possible: a broken text is refused, but a bad field
 * only loses its own value and logs a warning.
 */
#include "engine/core/JsonInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RandomBytes.h"

using namespace engine;
using nlohmann::json;

namespace sample {

enum class Mode { Slow, Fast };
// On its own this mapping turns an unknown name into the first entry, Slow, without an error. The
// "sideways" case below therefore relies on its warning to show that the name was refused.
NLOHMANN_JSON_SERIALIZE_ENUM(Mode, {{Mode::Slow, "slow"}, {Mode::Fast, "fast"}})

struct Inner {
  std::string label = "inner";
  int level = 2;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Inner, label, level)

struct Settings {
  std::string name = "base";
  int count = 3;
  std::uint32_t seed = 7;
  double rate = 0.5;
  float volume = 1.0f;
  bool on = true;
  Mode mode = Mode::Slow;
  std::optional<std::string> note;
  std::vector<std::string> tags;
  Inner inner;
  std::map<std::string, int> limits;  // keys come from the file
};
// Also defines the conversion back to JSON, which the field test uses to compare whole structs. A
// member left out of this list would be neither read nor compared.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Settings, name, count, seed, rate, volume, on, mode, note,
                                                tags, inner, limits)

}  // namespace sample

namespace {

TEST(JsonInputTest, TooDeepOrBrokenTextIsRefusedAndNeverCrashes) {
  struct Case {
    std::string text;
    bool parses;
  };
  // The depth rows sit on both sides of the limit, and the very deep ones must be refused without
  // using up the stack. 1e400 does not fit a double, and the last row has a raw zero byte inside a
  // string, which JSON forbids.
  const Case cases[] = {
      {"{\"a\": [1, {\"b\": null}]}", true},
      {std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), true},
      {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), false},
      {std::string(100000, '[') + std::string(100000, ']'), false},
      {std::string(100000, '['), false},
      {"[" + std::string(100000, '{'), false},
      {"{\"a\":", false},
      {"", false},
      {"1e400", false},
      {std::string("{\"a\":\"\0\"}", 9), false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto doc = ParseJson(c.text, error);
    EXPECT_EQ(doc.has_value(), c.parses) << c.text.substr(0, 40);
    // The error text is empty exactly when the document parsed.
    EXPECT_EQ(error.empty(), c.parses) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseJson(std::string(100000, '['), error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  // Random rows only have to come back, parsed or refused, and read as settings without a throw.
  for (const std::string& text : testing_support::RandomInputs(11, 60)) {
    LogCapture quiet;
    if (const auto doc = ParseJson(text, error)) (void)ReadFields<sample::Settings>(*doc, "sample");
  }
}

TEST(JsonInputTest, EachBadFieldKeepsItsDefaultAndTheOthersAreRead) {
  sample::Settings base;
  base.name = "from base";  // defaults come from the base, not from the type
  struct Case {
    const char* doc;
    json changes;  // the fields expected to differ from the base
    int warnings;
  };
  // The number rows sit at type limits: 9223372036854775808 is one past the signed 64-bit range
  // and 4294967295 is the largest 32-bit unsigned value. Containers differ: one bad element
  // rejects the whole `tags` list, while `limits` and `inner` lose only the bad entry.
  const Case cases[] = {
      {R"({})", json::object(), 0},
      {R"({"count": 9, "unknown": [1]})", {{"count", 9}}, 0},
      {R"({"count": 9.0})", {{"count", 9}}, 0},  // an integral float is a whole number
      {R"({"count": 2.5})", json::object(), 1},
      {R"({"count": 1e300})", json::object(), 1},
      {R"({"count": -1e300})", json::object(), 1},
      {R"({"count": 9223372036854775808})", json::object(), 1},
      {R"({"count": 5000000000})", json::object(), 1},  // beyond int
      {R"({"count": "9"})", json::object(), 1},
      {R"({"seed": -1})", json::object(), 1},
      {R"({"seed": 4294967295})", {{"seed", 4294967295u}}, 0},
      {R"({"rate": 2})", {{"rate", 2.0}}, 0},
      {R"({"volume": 0.6})", {{"volume", 0.6f}}, 0},
      {R"({"volume": 1e300})", json::object(), 1},
      {R"({"on": 1})", json::object(), 1},
      {R"({"mode": "fast"})", {{"mode", "fast"}}, 0},
      {R"({"mode": "sideways"})", json::object(), 1},
      {R"({"note": "hi"})", {{"note", "hi"}}, 0},
      {R"({"note": null})", json::object(), 0},
      {R"({"note": 4})", json::object(), 1},
      {R"({"tags": ["a", "b"]})", {{"tags", {"a", "b"}}}, 0},
      {R"({"tags": ["a", 1]})", json::object(), 1},
      {R"({"inner": {"level": "x", "label": "kept"}})", {{"inner", {{"label", "kept"}, {"level", 2}}}}, 1},
      {R"({"inner": 3})", json::object(), 1},
      {R"({"limits": {"a": 1, "b": "2", "c": 3}})", {{"limits", {{"a", 1}, {"c", 3}}}}, 1},
      {R"({"name": 1, "count": {}, "rate": 0.25, "on": false})", {{"rate", 0.25}, {"on", false}}, 2},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::string error;
    const auto doc = ParseJson(c.doc, error);
    ASSERT_TRUE(doc) << c.doc;
    const sample::Settings read = ReadFields(*doc, "sample", base);
    json expected = base;
    // update replaces top-level keys whole, so a row that changes `inner` or `limits` has to spell
    // out the complete object, including the level that stays 2.
    expected.update(c.changes);
    // Comparing complete documents also catches a field that changed when it should have kept its
    // base value.
    EXPECT_EQ(json(read), expected) << c.doc;
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warnings) << c.doc << "\n" << log.Dump();
  }
}

TEST(JsonInputTest, MessagesNameTheFieldNeverItsValue) {
  LogCapture log;
  (void)ReadFields<sample::Inner>(json{{"label", json::array({std::string(5000, 'v')})}}, "sample");
  (void)ReadFields<sample::Settings>(json{{"limits", {{std::string(200, 'k') + "\n", "x"}}}}, "sample");
  (void)ReadFields<sample::Inner>(json::array({std::string(5000, 'v')}), "sample");
  ASSERT_EQ(log.Lines().size(), 3u) << log.Dump();
  EXPECT_EQ(log.Lines()[0].text, "sample: field 'label' has the wrong type (an array); it keeps its default");
  // The path is cut to 80 characters, the 7 of "limits/" and 73 of the key, before the dots. The
  // cut also keeps the key's line break out of the log.
  EXPECT_EQ(log.Lines()[1].text, "sample: field 'limits/" + std::string(73, 'k') +
                                     "...' has the wrong type (a string); it keeps its default");
  EXPECT_EQ(log.Lines()[2].text, "sample: expected an object, found an array; the defaults are kept");
}

TEST(JsonInputTest, KeepInRangeFallsBackOutsideTheRangeAndOnNaN) {
  struct Case {
    double value;
    double kept;
  };
  // Both bounds belong to the range. A value outside takes the fallback 0.25 and is not clamped to
  // the nearer bound. NaN compares false with everything, so a plain check for too small or too
  // large would let it through.
  const Case cases[] = {{0.5, 0.5}, {0.0, 0.0}, {1.0, 1.0}, {1.5, 0.25}, {-0.1, 0.25}, {std::nan(""), 0.25}};
  for (const Case& c : cases) {
    LogCapture log;
    double field = c.value;
    KeepInRange(field, 0.0, 1.0, 0.25, "sample", "fillRate");
    EXPECT_EQ(field, c.kept) << c.value;
    // One line is logged when the value was replaced and none when it was kept. NaN never equals
    // the kept value, so it counts as replaced.
    EXPECT_EQ(log.Lines().size(), c.kept == c.value ? 0u : 1u);
  }
}

}  // namespace
