/*
 * Tests the script parser by itself, with no game running. A table gives single lines with the
 * step or the error each must produce; the tests after it look at the values inside the steps, at
 * line numbers across a whole file, at an unreadable file and at the key names. Parsing is all or
 * nothing: one bad line leaves an error and an empty step list. Error texts are compared in full,
 * so rewording a message in the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "app/ScriptSteps.h"

using namespace app::script;

namespace {

// A line on its own: which step it becomes (by its place in Action), or the error it gives.
struct LineCase {
  const char* line;
  int step;           // index into Action; -1 when the line must fail
  const char* error;  // expected error after "script:1: "
};

// These numbers follow the order of the alternatives in the Action variant. Putting a new
// alternative anywhere but at the end shifts those behind it, and the constants must move with
// them.
constexpr int kWaitFrames = 0, kWaitSeconds = 1, kClick = 2, kKey = 3, kHold = 4, kPad = 5, kMouse = 6,
              kDrag = 7, kShot = 8, kPrintKey = 9, kSetKey = 10, kPrintScene = 11, kQuit = 12, kButton = 13;

// Valid lines come first, then failing ones. Step words are case-sensitive, so 'Click' is unknown,
// while key names are not. A '#' starts a comment except inside a word or a quoted string. Names
// may hold spaces where numbers follow: in 'drag Left Pedal 0 40.5' the last two words are the
// offsets and the rest is the target. Numbers are checked for range as well as form: 1e999
// overflows a double, and 99999999999 is beyond a 32-bit integer, whose largest value is
// 2147483647.
const LineCase kLines[] = {
    {"wait 30 frames", kWaitFrames, ""},
    {"wait 1 frame", kWaitFrames, ""},
    {"wait 2.5 s", kWaitSeconds, ""},
    {"wait 0.25 s real", kWaitSeconds, ""},
    {"  click Play   # the main menu's button", kClick, ""},
    {"click MainMenu(Clone)/Panel/Play", kClick, ""},
    {"click Item#2", kClick, ""},  // a '#' inside a word is part of the name
    {"key press W", kKey, ""},
    {"key down left shift", kKey, ""},  // SDL names, any case
    {"key up F12", kKey, ""},
    {"key press Keypad Enter", kKey, ""},
    {"hold Space 1.5", kHold, ""},
    {"hold Left Ctrl 2", kHold, ""},
    {"pad press a", kPad, ""},
    {"pad down dpleft", kPad, ""},
    {"mouse 640 360", kMouse, ""},
    {"button down right", kButton, ""},
    {"button press left", kButton, ""},
    {"drag SteeringWheel -120 0", kDrag, ""},
    {"drag Left Pedal 0 40.5", kDrag, ""},
    {"screenshot shots/menu.png", kShot, ""},
    {"print key TotalGold", kPrintKey, ""},
    {"set key TotalGold 5000", kSetKey, ""},
    {"set key TotalGold -3", kSetKey, ""},
    {"set key LastRewarded \"12/24/2026 10:00 # not a comment\"", kSetKey, ""},
    {"print scene", kPrintScene, ""},
    {"quit", kQuit, ""},

    {"jump", -1, "unknown step 'jump'"},
    {"Click Play", -1, "unknown step 'Click'"},
    {"wait", -1, "'wait' needs 'N frames', 'S s' or 'S s real'"},
    {"wait 3", -1, "'wait' needs 'N frames', 'S s' or 'S s real'"},
    {"wait 3 min", -1, "'wait' needs 'N frames', 'S s' or 'S s real'"},
    {"wait 2 s later", -1, "'wait' needs 'N frames', 'S s' or 'S s real'"},
    {"wait 1.5 frames", -1, "'1.5' is not a number of frames"},
    {"wait -1 s", -1, "'-1' is not a number of seconds"},
    {"wait ten s", -1, "'ten' is not a number of seconds"},
    {"wait nan s", -1, "'nan' is not a number of seconds"},
    {"wait 1e999 s", -1, "'1e999' is not a number of seconds"},
    {"wait 99999999999 frames", -1, "'99999999999' is not a number of frames"},
    {"\xff\xfe\x01", -1, "unknown step '\xff\xfe\x01'"},
    {"click", -1, "'click' needs an object name or path"},
    {"key tap W", -1, "'key' needs press, down or up, then a key name"},
    {"key press", -1, "'key' needs press, down or up, then a key name"},
    {"key press Banana", -1, "unknown key 'Banana'"},
    {"key press Insert", -1, "unknown key 'Insert'"},  // SDL knows it, the game reads no such key
    {"hold W", -1, "'hold' needs a key name and seconds"},
    {"hold W soon", -1, "'soon' is not a number of seconds"},
    {"pad press z", -1, "unknown pad button 'z'"},
    {"pad press guide", -1, "unknown pad button 'guide'"},
    {"mouse 10", -1, "'mouse' needs two numbers, X and Y in window pixels"},
    {"mouse 10 20 30", -1, "'mouse' needs two numbers, X and Y in window pixels"},
    {"button press", -1, "'button' needs press, down or up, then left, right or middle"},
    {"button hold left", -1, "'button' needs press, down or up, then left, right or middle"},
    {"button up thumb", -1, "'button' needs press, down or up, then left, right or middle"},
    {"drag Wheel 10", -1, "'drag' needs an object name or path, then DX and DY in pixels"},
    {"screenshot", -1, "'screenshot' needs a file name"},
    {"print", -1, "'print' needs 'scene' or 'key NAME'"},
    {"print key", -1, "'print' needs 'scene' or 'key NAME'"},
    {"print key Two Words", -1, "'print' needs 'scene' or 'key NAME'"},
    {"set TotalGold 5", -1, "'set' needs 'key NAME VALUE'"},
    {"set key TotalGold", -1, "'set' needs 'key NAME VALUE'"},
    {"set key TotalGold 99999999999", -1, "99999999999 does not fit in a stored integer"},
    {"set key TotalGold lots", -1, "the value must be an integer or a string in double quotes, not lots"},
    {"set key Name \"open", -1, "the value must be an integer or a string in double quotes, not \"open"},
    {"set key Name \"a\" \"b\"", -1,
     "the value must be an integer or a string in double quotes, not \"a\" \"b\""},
    {"quit now", -1, "'quit' takes nothing after it"},
};

// Runs the table above. Most checks print the script line when they fail, since the loop itself
// gives no hint which row it was on.
TEST(ScriptLine, EachLineParsesToItsStepOrNamesTheFault) {
  for (const LineCase& c : kLines) {
    const Parsed p = ParseScript(c.line);
    if (c.step < 0) {
      // The table leaves out the "script:1: " prefix, so it is put back before comparing.
      EXPECT_EQ(p.error, std::string("script:1: ") + c.error) << c.line;
      EXPECT_TRUE(p.steps.empty()) << c.line;
      continue;
    }
    // Assertions guard the read of steps[0] below, so a row that fails to parse ends the test
    // instead of reading past an empty list.
    ASSERT_TRUE(p.ok()) << c.line << ": " << p.error;
    ASSERT_EQ(p.steps.size(), 1u) << c.line;
    EXPECT_EQ(static_cast<int>(p.steps[0].action.index()), c.step) << c.line;
  }
}

// One script mixes several step types, and each is then read back by its position. std::get throws
// when a step holds another type, which fails the test.
TEST(ScriptLine, ValuesAreReadAsWritten) {
  const Parsed p = ParseScript(
      "wait 0.25 s real\n"
      "key down left shift\n"
      "pad down dpleft\n"
      "drag Left Pedal 0 40.5\n"
      "set key Name \"say \\\"hi\\\" \\\\ # ok\"\n"
      "set key TotalGold +7\n"
      "click Menu/Play  # go\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.steps.size(), 7u);
  const auto& wait = std::get<WaitSeconds>(p.steps[0].action);
  EXPECT_DOUBLE_EQ(wait.seconds, 0.25);
  EXPECT_TRUE(wait.real);
  EXPECT_EQ(std::get<KeyStep>(p.steps[1].action).key, engine::Key::LeftShift);
  EXPECT_EQ(std::get<KeyStep>(p.steps[1].action).action, Press::Down);
  EXPECT_EQ(std::get<PadStep>(p.steps[2].action).button, engine::PadButton::DPadLeft);
  const auto& drag = std::get<Drag>(p.steps[3].action);
  EXPECT_EQ(drag.target, "Left Pedal");
  // The fraction survives, so drag offsets aren't limited to whole pixels.
  EXPECT_FLOAT_EQ(drag.dy, 40.5f);
  EXPECT_EQ(std::get<std::string>(std::get<SetKey>(p.steps[4].action).value), "say \"hi\" \\ # ok");
  EXPECT_EQ(std::get<int>(std::get<SetKey>(p.steps[5].action).value), 7);
  EXPECT_EQ(std::get<Click>(p.steps[6].action).target, "Menu/Play");
  // The text kept with a step has lost its comment and the spaces before it.
  EXPECT_EQ(p.steps[6].text, "click Menu/Play");
  EXPECT_EQ(p.steps[6].line, 7);
}

TEST(ScriptFile, ALateTypoFailsTheWholeFileWithItsLineNumber) {
  const Parsed p = ParseScript("# tour\n\nwait 1 s\r\nclick Play\n\n   # more\nclikc Store\nquit\n");
  EXPECT_EQ(p.error, "script:7: unknown step 'clikc'");
  EXPECT_TRUE(p.steps.empty());
}

TEST(ScriptFile, CommentsAndBlankLinesKeepTheLineNumbers) {
  const Parsed p = ParseScript("# tour\n\n  \t\nwait 1 s\r\n# x\nquit");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.steps.size(), 2u);
  EXPECT_EQ(p.steps[0].line, 4);
  EXPECT_EQ(p.steps[1].line, 6);
  // An empty script is valid, not an error.
  EXPECT_TRUE(ParseScript("").ok());
}

// The fault belongs to no line, so the message carries no line number after "script:".
TEST(ScriptFile, AMissingFileIsReportedByItsPath) {
  EXPECT_EQ(LoadScript("/nonexistent/tour.txt").error, "script: cannot read '/nonexistent/tour.txt'");
}

// Pairs letters, digits, named keys and function keys with the key each must give; the lower-case
// "z" shows again that case is ignored. An empty name gives Key::None instead of a real key.
TEST(ScriptKeys, EveryKeyTheGameReadsHasItsSdlName) {
  const std::pair<const char*, engine::Key> names[] = {
      {"A", engine::Key::A},
      {"z", engine::Key::Z},
      {"0", engine::Key::Num0},
      {"9", engine::Key::Num9},
      {"Space", engine::Key::Space},
      {"Escape", engine::Key::Escape},
      {"Return", engine::Key::Return},
      {"Tab", engine::Key::Tab},
      {"Backspace", engine::Key::Backspace},
      {"Up", engine::Key::Up},
      {"Left", engine::Key::Left},
      {"Right Shift", engine::Key::RightShift},
      {"Right Alt", engine::Key::RightAlt},
      {"F1", engine::Key::F1},
      {"F11", engine::Key::F11},
      {"", engine::Key::None},
  };
  // Expectations rather than assertions, so one wrong name doesn't hide the others.
  for (const auto& [name, key] : names) EXPECT_EQ(KeyFromName(name), key) << name;
}

}  // namespace
