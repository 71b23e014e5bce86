/*
 * Turns script text into typed steps without touching the engine's state. ParseScript cuts the
 * text into lines, drops comments and blank lines, and passes the rest to ParseLine, which picks a
 * parser by the first word. Each of these returns either an Action or a LineError, and the first
 * error discards all steps. The helpers pass views into the caller's text and copy only what goes
 * into a step. Key and button names are resolved here too, so an unknown one fails before anything
 * is played.
 */
#include "app/ScriptSteps.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/platform/SdlInput.h"

namespace app::script {
namespace {

// The carriage return is in the set so that files with Windows line ends parse the same. Once a
// first character is found there is also a last one, so e needs no check.
std::string_view Trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A '#' that starts the line or follows a blank, outside double quotes, begins a comment.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  // The blank before '#' matters for object names: "click Slot#2" keeps its whole name, while
  // "click Slot #2" is cut down to "click Slot".
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
    if (c == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  }
  return line;
}

// Splits off the first word; `rest` is what follows, trimmed.
std::string_view Word(std::string_view s, std::string_view& rest) {
  // Leaves the blanks inside the remainder alone. "key press Left Shift" gives "key" and then
  // "press" in two calls, with "Left Shift" left over as one name.
  s = Trim(s);
  const size_t end = s.find_first_of(" \t");
  if (end == std::string_view::npos) {
    rest = {};
    return s;
  }
  rest = Trim(s.substr(end));
  return s.substr(0, end);
}

// Splits off the last word; `head` is what comes before it, trimmed.
std::string_view LastWord(std::string_view s, std::string_view& head) {
  // Serves steps whose numbers follow a name that may contain blanks: "Left Shift 2" gives "2"
  // with "Left Shift" as head. A single word leaves head empty, which the callers report as a
  // missing part.
  s = Trim(s);
  const size_t start = s.find_last_of(" \t");
  if (start == std::string_view::npos) {
    head = {};
    return s;
  }
  head = Trim(s.substr(0, start));
  return s.substr(start + 1);
}

// The whole text must be used up, so "5px" is refused, as is the empty text. from_chars accepts
// "inf" and "nan", which is why isfinite is tested; it ignores the locale, so the decimal mark is
// always a point.
std::optional<double> Number(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Gives nullopt for a value outside int as well as for text that is no number. A leading '+' is
// refused by from_chars.
std::optional<int> Integer(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Looks at the form only, not the size, so ParseSet can tell a number that is too large from text
// that is no number.
bool IsIntegerText(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

struct LineError {
  std::string why;
};
using LineResult = std::variant<Action, LineError>;

LineResult Fail(std::string why) { return LineError{std::move(why)}; }

std::optional<Press> PressFrom(std::string_view word) {
  if (word == "press") return Press::Tap;
  if (word == "down") return Press::Down;
  if (word == "up") return Press::Up;
  return std::nullopt;
}

LineResult ParseWait(std::string_view rest) {
  constexpr const char* kUsage = "'wait' needs 'N frames', 'S s' or 'S s real'";
  std::string_view after;
  // "wait 1.5 s real" splits into amount "1.5", unit "s" and tail "real". Zero is accepted for
  // either unit and runs no frame; "1.5 frames" is refused because frames must be whole.
  const std::string_view amount = Word(rest, after);
  std::string_view tail;
  const std::string_view unit = Word(after, tail);
  if (unit == "frames" || unit == "frame") {
    if (!tail.empty()) return Fail(kUsage);
    const auto n = Integer(amount);
    if (!n || *n < 0) return Fail(fmt::format("'{}' is not a number of frames", amount));
    return WaitFrames{*n};
  }
  if (unit != "s" || !(tail.empty() || tail == "real")) return Fail(kUsage);
  const auto s = Number(amount);
  if (!s || *s < 0) return Fail(fmt::format("'{}' is not a number of seconds", amount));
  return WaitSeconds{*s, tail == "real"};
}

LineResult ParseKey(std::string_view rest) {
  std::string_view name;
  const auto press = PressFrom(Word(rest, name));
  // The rest of the line is the name, so it may contain blanks, but no key at all is an error.
  if (!press || name.empty()) return Fail("'key' needs press, down or up, then a key name");
  const engine::Key key = KeyFromName(name);
  if (key == engine::Key::None) return Fail(fmt::format("unknown key '{}'", name));
  return KeyStep{*press, key};
}

LineResult ParseHold(std::string_view rest) {
  std::string_view name;
  // The seconds come off the end because key names can contain blanks. With "hold W" the only word
  // is taken as the seconds and the name stays empty, which gives the usage error.
  const std::string_view seconds = LastWord(rest, name);
  if (name.empty()) return Fail("'hold' needs a key name and seconds");
  const engine::Key key = KeyFromName(name);
  if (key == engine::Key::None) return Fail(fmt::format("unknown key '{}'", name));
  const auto s = Number(seconds);
  if (!s || *s < 0) return Fail(fmt::format("'{}' is not a number of seconds", seconds));
  return HoldKey{key, *s};
}

LineResult ParsePad(std::string_view rest) {
  std::string_view name;
  const auto press = PressFrom(Word(rest, name));
  if (!press || name.empty()) return Fail("'pad' needs press, down or up, then a button name");
  engine::PadButton button{};
  if (!PadButtonFromName(name, button)) return Fail(fmt::format("unknown pad button '{}'", name));
  return PadStep{*press, button};
}

LineResult ParseMouse(std::string_view rest) {
  std::string_view tail;
  const std::string_view xs = Word(rest, tail);
  // Collects whatever follows Y, so a third value is an error and not silently dropped. A missing
  // Y is an empty word, which Number refuses.
  std::string_view none;
  const std::string_view ys = Word(tail, none);
  const auto x = Number(xs);
  const auto y = Number(ys);
  if (!x || !y || !none.empty()) return Fail("'mouse' needs two numbers, X and Y in window pixels");
  return MouseMove{static_cast<float>(*x), static_cast<float>(*y)};
}

LineResult ParseButton(std::string_view rest) {
  std::string_view name;
  const auto press = PressFrom(Word(rest, name));
  // The position in this list is the button number stored in the step, 0 left, 1 right and 2
  // middle, so the order must not change.
  constexpr std::string_view kNames[] = {"left", "right", "middle"};
  for (int b = 0; b < 3; ++b) {
    if (press && name == kNames[b]) return MouseButton{*press, b};
  }
  return Fail("'button' needs press, down or up, then left, right or middle");
}

LineResult ParseDrag(std::string_view rest) {
  std::string_view head;
  // Read from the right so the name may contain blanks: "drag World Map -40 0" yields dy 0, then
  // dx -40, and leaves "World Map". With one number missing, part of the name is read as dx and
  // fails.
  const auto dy = Number(LastWord(rest, head));
  std::string_view name;
  const auto dx = Number(LastWord(head, name));
  if (!dx || !dy || name.empty())
    return Fail("'drag' needs an object name or path, then DX and DY in pixels");
  return Drag{std::string(name), static_cast<float>(*dx), static_cast<float>(*dy)};
}

LineResult ParsePrint(std::string_view rest) {
  std::string_view name;
  const std::string_view what = Word(rest, name);
  if (what == "scene" && name.empty()) return PrintScene{};
  // Stored keys are single words here, as in ParseSet, so a key name with a blank is refused.
  if (what == "key" && !name.empty() && name.find_first_of(" \t") == std::string_view::npos)
    return PrintKey{std::string(name)};
  return Fail("'print' needs 'scene' or 'key NAME'");
}

// A string in double quotes, with \" and \\ inside; nullopt when not exactly that.
std::optional<std::string> Quoted(std::string_view s) {
  // The size test keeps a lone quote from passing as both the opening and the closing one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '\\' && i + 2 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
      c = s[++i];
    } else if (c == '"') {
      return std::nullopt;
    }
    out.push_back(c);
  }
  return out;
}

LineResult ParseSet(std::string_view rest) {
  constexpr const char* kUsage = "'set' needs 'key NAME VALUE'";
  std::string_view afterKey;
  if (Word(rest, afterKey) != "key") return Fail(kUsage);
  std::string_view valueText;
  const std::string_view name = Word(afterKey, valueText);
  if (name.empty() || valueText.empty()) return Fail(kUsage);
  // The form of the value decides the stored type: 12 becomes an int and "12" in quotes a string.
  // The '+' is removed because Integer refuses it, and 3000000000 looks like an integer but does
  // not fit, so it gets its own message.
  if (IsIntegerText(valueText)) {
    const auto n = Integer(valueText[0] == '+' ? valueText.substr(1) : valueText);
    if (!n) return Fail(fmt::format("{} does not fit in a stored integer", valueText));
    return SetKey{std::string(name), *n};
  }
  if (auto text = Quoted(valueText)) return SetKey{std::string(name), std::move(*text)};
  return Fail(fmt::format("the value must be an integer or a string in double quotes, not {}", valueText));
}

LineResult ParseLine(std::string_view line) {
  std::string_view rest;
  const std::string_view verb = Word(line, rest);
  if (verb == "wait") return ParseWait(rest);
  if (verb == "click") {
    if (rest.empty()) return Fail("'click' needs an object name or path");
    // The whole remainder is the target, so names with blanks need no quotes; quotes would become
    // part of the name. Screenshot file names work the same way.
    return Click{std::string(rest)};
  }
  if (verb == "key") return ParseKey(rest);
  if (verb == "hold") return ParseHold(rest);
  if (verb == "pad") return ParsePad(rest);
  if (verb == "mouse") return ParseMouse(rest);
  if (verb == "button") return ParseButton(rest);
  if (verb == "drag") return ParseDrag(rest);
  if (verb == "screenshot") {
    if (rest.empty()) return Fail("'screenshot' needs a file name");
    return Screenshot{std::string(rest)};
  }
  if (verb == "print") return ParsePrint(rest);
  if (verb == "set") return ParseSet(rest);
  if (verb == "quit") {
    if (!rest.empty()) return Fail("'quit' takes nothing after it");
    return Quit{};
  }
  return Fail(fmt::format("unknown step '{}'", verb));
}

}  // namespace

Parsed ParseScript(std::string_view text) {
  Parsed out;
  int number = 0;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    // On a last line without a newline, nl is npos and substr takes all that is left; the next
    // statement then empties text, which ends the loop.
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in the file.
    ++number;
    const std::string_view line = Trim(StripComment(raw));
    if (line.empty()) continue;
    LineResult r = ParseLine(line);
    if (auto* e = std::get_if<LineError>(&r)) {
      out.error = fmt::format("script:{}: {}", number, e->why);
      // A failed parse hands back no steps, so the good lines before the error cannot be played by
      // mistake.
      out.steps.clear();
      return out;
    }
    // The step owns a copy of its line, since LoadScript parses a temporary string that is gone
    // once it returns.
    out.steps.push_back(Step{number, std::string(line), std::get<Action>(std::move(r))});
  }
  return out;
}

engine::Key KeyFromName(std::string_view name) {
  using engine::Key;
  // SDL expects a string ending in zero, which a view into the middle of a line does not have.
  const std::string zeroEnded(name);
  const SDL_Scancode code = SDL_GetScancodeFromName(zeroEnded.c_str());
  // Letters, digits 1 to 9 and function keys are mapped by distance: D lies 3 after A, so it
  // becomes Key::A + 3. This needs each of these runs in engine::Key to be consecutive and in
  // SDL's order. SDL places 0 after 9, so it is handled in the switch.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    // Also reached for a name SDL does not know, as that yields the unknown scancode.
    default: return Key::None;
  }
}

bool PadButtonFromName(std::string_view name, engine::PadButton& out) {
  const std::string zeroEnded(name);
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(zeroEnded.c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
  const auto mapped = engine::PadButtonFromSdl(static_cast<uint8_t>(b));
  // SDL may know a button the engine has no counterpart for; that counts as unknown too. out is
  // written only on success.
  if (!mapped) return false;
  out = *mapped;
  return true;
}

}  // namespace app::script
