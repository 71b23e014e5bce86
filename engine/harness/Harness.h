#pragma once
// Headless harness for tests: a fresh engine on a virtual clock with its own data folder (and the
// store opened in it), a log capture, frame and second stepping, and stand-in scenes and templates.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// A fresh, empty folder under the system's temporary folder, unique to this process and call.
std::filesystem::path MakeTempDataFolder();

struct HarnessOptions {
  double frameTime = 1.0 / 60.0;
  uint32_t seed = 12345;
  // Empty: a fresh temporary folder, removed afterwards.
  std::filesystem::path dataFolder;
  bool printLog = false;
  // The engine knows no scenes; tests that load by number set the list they mean.
  std::vector<std::string> buildList;
};

class Harness {
 public:
  explicit Harness(const HarnessOptions& options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  LogCapture& log() { return log_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  void Step(int frames = 1);
  // Steps whole frames until this many seconds of unscaled (real) time have passed.
  void StepSeconds(double seconds);
  // Steps until this much scaled game time has passed (gives up after maxFrames).
  void StepGameSeconds(double seconds, int maxFrames = 1000000);
  // Steps until the predicate holds; false when maxFrames ran out first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);
  void SetTimeScale(float scale);

  // Requests the scene and runs the frame that loads it.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::string activeSceneName() const;
  int activeSceneIndex() const;

  // Stand-ins: later content registers the real ones under the same names, replacing these. A
  // name not yet in the build list joins it at the end.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  void RegisterScene(int buildIndex, SceneBuilder builder);
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  // A template that builds one empty object, enough to see that a behaviour asked for it.
  void RegisterEmptyTemplate(std::string path);

  // What behaviours asked for, in order.
  const std::vector<std::string>& TemplateRequests() const { return Resources::Requests(); }
  const std::vector<SceneRequest>& SceneRequests() const { return engine_->sceneRequests(); }
  // Just the names, in order.
  std::vector<std::string> SceneRequestNames() const;
  bool Requested(std::string_view templatePath) const;

  GameObject* Find(std::string_view name) const { return GameObject::Find(name); }
  GameObject* FindIncludingInactive(std::string_view name) const {
    return GameObject::FindIncludingInactive(name);
  }

 private:
  std::filesystem::path dataFolder_;
  bool ownsFolder_ = false;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
