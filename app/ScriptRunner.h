#pragma once
// Plays parsed script steps in the running game as a player would: waits run whole frames, clicks
// press and release the pointer at an object's centre through the UI's event system, keys and pad
// buttons go through engine::Input, store writes go through Prefs as the game's own would. Each
// step is logged with its line number; results (`print ...`) go to `print`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptSteps.h"

namespace engine {
class Engine;
class Presenter2D;
}  // namespace engine

namespace app::script {

struct RunnerHooks {
  // Runs one whole frame (a windowed run also keeps its pace); empty: engine.Frame().
  std::function<void()> frame;
  // Where `print` results go (the app: standard output); empty: the log.
  std::function<void(std::string_view)> print;
  // Takes windowed screenshots; null or headless: the step only logs that nothing was drawn.
  engine::Presenter2D* presenter = nullptr;
  // A game-time wait gives up when game speed stays 0 for this long in real time.
  double stalledGameTimeLimit = 10.0;
};

struct RunResult {
  int exitCode = 0;   // 0, or 2 when a step could not be done
  std::string error;  // "script:LINE: why"
  bool quit = false;  // ended by a `quit` step or by the game asking to quit
};

RunResult RunScript(const std::vector<Step>& steps, engine::Engine& engine, const RunnerHooks& hooks = {});

// Reads and parses the file; on failure `error` says why ("script:LINE: ..." for a bad line).
Parsed LoadScript(const std::string& path);

}  // namespace app::script
