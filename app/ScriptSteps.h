#pragma once
// The steps of a scripted run (`rivex --script FILE`), one a line, and their parser. The whole file
// is parsed before anything runs, so a typo near the end fails at once, not after minutes of play.
//
//   wait N frames | wait S s | wait S s real      (game time, or real time)
//   click NAME|PATH        drag NAME|PATH DX DY   mouse X Y        (window pixels from bottom-left)
//   key press|down|up KEY  hold KEY S             pad press|down|up BUTTON   (SDL names)
//   screenshot FILE        print scene            print key NAME   set key NAME 12 | "text"
//   quit                   # a comment, on its own line or after a step

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Input.h"

namespace app::script {

enum class Press { Tap, Down, Up };

struct WaitFrames {
  int frames = 0;
};
struct WaitSeconds {
  double seconds = 0;
  bool real = false;  // unscaled time; game time otherwise
};
struct Click {
  std::string target;
};
struct KeyStep {
  Press action = Press::Tap;
  engine::Key key = engine::Key::None;
};
struct HoldKey {
  engine::Key key = engine::Key::None;
  double seconds = 0;  // game time
};
struct PadStep {
  Press action = Press::Tap;
  engine::PadButton button = engine::PadButton::South;
};
struct MouseMove {
  float x = 0;
  float y = 0;
};
struct Drag {
  std::string target;
  float dx = 0;
  float dy = 0;
};
struct Screenshot {
  std::string file;
};
struct PrintKey {
  std::string key;
};
struct SetKey {
  std::string key;
  std::variant<int, std::string> value;
};
struct PrintScene {};
struct Quit {};
// A mouse button where the pointer is: 0 left, 1 right, 2 middle (aim, fire, strike).
struct MouseButton {
  Press action = Press::Tap;
  int button = 0;
};

using Action = std::variant<WaitFrames, WaitSeconds, Click, KeyStep, HoldKey, PadStep, MouseMove, Drag,
                            Screenshot, PrintKey, SetKey, PrintScene, Quit, MouseButton>;

struct Step {
  int line = 0;
  std::string text;  // the line as written, without its comment
  Action action;
};

struct Parsed {
  std::vector<Step> steps;
  std::string error;  // "script:LINE: why"; empty when the whole text parsed
  bool ok() const { return error.empty(); }
};

Parsed ParseScript(std::string_view text);

// SDL's names ("W", "Space", "Left Shift", "F12"; any case); Key::None when the engine has no such key.
engine::Key KeyFromName(std::string_view name);
// SDL's game controller names ("a", "start", "dpup", "leftshoulder"); false when unknown.
bool PadButtonFromName(std::string_view name, engine::PadButton& out);

}  // namespace app::script
