/*
 * Reads a script file and plays its steps one after another against a live engine. RunScript hands
 * each step to a Runner, which picks the Run overload for the step's action; an empty string means
 * done, and any other text is the reason for failure and ends the script with exit code 2. Input
 * steps change the state in engine::Input and then run frames so the game can react to it. The
 * waits also end early once the script or the game has asked to quit.
 */
#include "app/ScriptRunner.h"

#include <climits>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/CapturedImage.h"
#include "engine/platform/Presenter2D.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiTesting.h"

namespace app::script {
namespace {

// A drag moves in this many frames, so the event system sees it begin, move and end.
constexpr int kDragFrames = 8;

// As `set key` takes it back: in double quotes, with \" and \\ inside.
std::string QuotedText(std::string_view text) {
  // The counterpart of Quoted in the parser: the text say "hi" comes out as "say \"hi\"", which a
  // set step reads back unchanged.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Holds references to the engine and the hooks, so both must outlive it; RunScript keeps it on its
// stack for one script. line_ is the step being played, for log messages.
class Runner {
 public:
  Runner(engine::Engine& engine, const RunnerHooks& hooks) : engine_(engine), hooks_(hooks) {}

  // Empty when the step was done; otherwise why not.
  std::string Do(const Step& step) {
    line_ = step.line;
    // Overload resolution chooses the handler, so a new alternative in Action does not compile
    // until it has a Run of its own here.
    return std::visit([this](const auto& action) { return Run(action); }, step.action);
  }
  bool stopped() const { return quit_ || engine_.quitRequested(); }
  bool quit() const { return quit_; }

 private:
  void Frame() {
    if (hooks_.frame) {
      hooks_.frame();
    } else {
      engine_.Frame();
    }
  }
  void Print(const std::string& text) {
    if (hooks_.print) {
      hooks_.print(text);
    } else {
      engine::Log::Info(text);
    }
  }

  std::string Run(const WaitFrames& w) {
    for (int i = 0; i < w.frames && !stopped(); ++i) Frame();
    return {};
  }

  std::string Run(const WaitSeconds& w) { return w.real ? WaitReal(w.seconds) : WaitGame(w.seconds); }

  std::string WaitReal(double seconds) {
    // The epsilon lets a sum of frame times that lands a hair below the target count as reached,
    // instead of costing one more frame. WaitGame does the same.
    const double end = engine::Time::unscaledTimeAsDouble() + seconds - engine::kTimeEpsilon;
    while (engine::Time::unscaledTimeAsDouble() < end && !stopped()) Frame();
    return {};
  }

  std::string WaitGame(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds - engine::kTimeEpsilon;
    // -1 means game time is moving. The first frame that leaves it still records the real time,
    // and any later advance resets the mark. With a limit of 10 and a stall first seen at 42 s,
    // the wait gives up at the first still frame at or after 52 s. Without this, a paused game
    // would hang the script.
    double stalledSince = -1;
    while (engine::Time::timeAsDouble() < end && !stopped()) {
      const double before = engine::Time::timeAsDouble();
      Frame();
      if (engine::Time::timeAsDouble() > before) {
        stalledSince = -1;
        continue;
      }
      const double now = engine::Time::unscaledTimeAsDouble();
      if (stalledSince < 0) stalledSince = now;
      if (now - stalledSince >= hooks_.stalledGameTimeLimit)
        return fmt::format(
            "game time stood still for {:g} s of real time (game speed 0); 'wait S s real' waits on "
            "real time",
            hooks_.stalledGameTimeLimit);
    }
    return {};
  }

  // Press and release each get a frame of their own; set within one frame, the button would
  // already be up again when the game looked at it.
  std::string Run(const Click& c) {
    const engine::uitest::PointerTarget t = engine::uitest::FindInteractable(c.target);
    if (!t) return t.error;
    WarnIfCovered(t, c.target);
    engine::Input::SetMousePosition(t.centre);
    engine::Input::SetMouseButton(0, true);
    Frame();
    engine::Input::SetMouseButton(0, false);
    Frame();
    return {};
  }

  std::string Run(const Drag& d) {
    const engine::uitest::PointerTarget t = engine::uitest::FindShown(d.target);
    if (!t) return t.error;
    WarnIfCovered(t, d.target);
    engine::Input::SetMousePosition(t.centre);
    engine::Input::SetMouseButton(0, true);
    Frame();
    // Each position is worked out from the centre found at the start, not from the object's
    // current place. With dx 80 the pointer moves 10 pixels a frame, and the eighth step has f =
    // 1, so it ends exactly on the offset. With the press and release frames a drag takes ten
    // frames.
    for (int i = 1; i <= kDragFrames; ++i) {
      const float f = static_cast<float>(i) / kDragFrames;
      engine::Input::SetMousePosition(t.centre + f * glm::vec2(d.dx, d.dy));
      Frame();
    }
    engine::Input::SetMouseButton(0, false);
    Frame();
    return {};
  }

  // Only a warning: the press still happens, since a player's click at that spot would land on the
  // covering object too.
  void WarnIfCovered(const engine::uitest::PointerTarget& t, const std::string& asked) {
    if (t.coveredBy)
      engine::Log::Warning("script:{}: '{}' lies on top of '{}' at its centre; the press goes to it", line_,
                           t.coveredBy->name(), asked);
  }

  std::string Run(const MouseMove& m) {
    engine::Input::SetMousePosition({m.x, m.y});
    Frame();
    return {};
  }

  // Down (a frame), up (a frame), or both for a tap.
  template <typename Set>
  std::string Tap(Press action, Set set) {
    // A tap runs both halves and so takes two frames. Down alone leaves the input held for the
    // following steps until an up step releases it.
    if (action != Press::Up) {
      set(true);
      Frame();
    }
    if (action != Press::Down) {
      set(false);
      Frame();
    }
    return {};
  }

  std::string Run(const KeyStep& k) {
    return Tap(k.action, [&](bool down) { engine::Input::SetKey(k.key, down); });
  }

  std::string Run(const HoldKey& h) {
    engine::Input::SetKey(h.key, true);
    // The reason is kept rather than returned at once, so the key is released even when the wait
    // gives up; the extra frame lets the game see the release.
    std::string why = WaitGame(h.seconds);
    engine::Input::SetKey(h.key, false);
    Frame();
    return why;
  }

  std::string Run(const PadStep& p) {
    return Tap(p.action, [&](bool down) { engine::Input::SetPadButton(p.button, down); });
  }

  std::string Run(const MouseButton& m) {
    return Tap(m.action, [&](bool down) { engine::Input::SetMouseButton(m.button, down); });
  }

  std::string Run(const Screenshot& s) {
    if (!hooks_.presenter) {
      engine::Log::Warning("script:{}: screenshot '{}' not written: a headless run draws nothing", line_,
                           s.file);
      return {};
    }
    // The capture has to be requested before the frame that is to be captured; the result is read
    // once that frame is done.
    hooks_.presenter->RequestCapture();
    Frame();
    const auto& image = hooks_.presenter->lastCapture();
    if (!image || image->empty()) return fmt::format("no frame was captured for '{}'", s.file);
    if (!engine::WritePng(s.file, *image)) return fmt::format("could not write '{}'", s.file);
    engine::Log::Info("script:{}: screenshot written to '{}'", line_, s.file);
    return {};
  }

  std::string Run(const PrintKey& p) {
    if (!engine::Prefs::HasKey(p.key)) {
      Print(fmt::format("key {} absent", p.key));
      return {};
    }
    // The store keeps one type per key: an int key never reads back both sentinels.
    const int32_t low = engine::Prefs::GetInt(p.key, INT32_MIN);
    const int32_t high = engine::Prefs::GetInt(p.key, INT32_MAX);
    // A key holding 7 reads 7 both times, and even a stored INT32_MIN reads the same twice. A
    // string key falls back to the two different defaults, so the reads differ and it is printed
    // as quoted text.
    if (low == high) {
      Print(fmt::format("key {} = {}", p.key, low));
    } else {
      Print(fmt::format("key {} = {}", p.key, QuotedText(engine::Prefs::GetString(p.key))));
    }
    return {};
  }

  std::string Run(const SetKey& s) {
    // The type held by the variant decides the type stored. A failed write is only logged, and the
    // script goes on.
    const bool stored = std::holds_alternative<int>(s.value)
                            ? engine::Prefs::SetInt(s.key, std::get<int>(s.value))
                            : engine::Prefs::SetString(s.key, std::get<std::string>(s.value));
    if (!stored)
      engine::Log::Warning("script:{}: '{}' is held in memory only: the store could not write it", line_,
                           s.key);
    return {};
  }

  std::string Run(const PrintScene&) {
    engine::Scene& scene = engine_.activeScene();
    Print(fmt::format("scene {} {}", scene.name(), scene.buildIndex()));
    return {};
  }

  std::string Run(const Quit&) {
    // Only sets the flag; RunScript notices it before the next step.
    quit_ = true;
    return {};
  }

  engine::Engine& engine_;
  const RunnerHooks& hooks_;
  int line_ = 0;
  bool quit_ = false;
};

}  // namespace

RunResult RunScript(const std::vector<Step>& steps, engine::Engine& engine, const RunnerHooks& hooks) {
  Runner runner(engine, hooks);
  RunResult result;
  for (const Step& step : steps) {
    // A quit drops the remaining steps without an error, so the exit code stays 0.
    if (runner.stopped()) break;
    engine::Log::Info("script:{}: {}", step.line, step.text);
    if (std::string why = runner.Do(step); !why.empty()) {
      result.exitCode = 2;
      result.error = fmt::format("script:{}: {}", step.line, why);
      return result;
    }
  }
  // Also true when the quit came during the last step, after which the loop makes no further
  // check.
  result.quit = runner.stopped();
  return result;
}

Parsed LoadScript(const std::string& path) {
  // Binary mode passes the bytes on unchanged; the parser trims the carriage returns of Windows
  // line ends. An empty file is no error and gives a script without steps.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Parsed p;
    p.error = fmt::format("script: cannot read '{}'", path);
    return p;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str());
}

}  // namespace app::script
