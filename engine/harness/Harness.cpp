/*
 * Drives an engine on a virtual clock, one frame at a time, from the calling code. The constructor
 * points process-wide state (log printing, data folder, prefs) at this run before the engine is
 * made, and the destructor resets it, so harnesses should live one after another, not side by
 * side. The stepping methods all come down to Engine::Frame, and time moves by whole frames.
 */
#include "engine/harness/Harness.h"

#include <algorithm>
#include <atomic>
#include <random>

#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace fs = std::filesystem;

// create_directories accepts a folder that already exists, so uniqueness rests on the name: the
// process id separates processes, the counter separates calls, and the random part guards against
// leftovers from a reused id.
fs::path MakeTempDataFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  fs::path p = fs::temp_directory_path() / ("game-test-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
  fs::create_directories(p);
  return p;
}

Harness::Harness(const HarnessOptions& options) {
  Log::SetPrinting(options.printLog);
  if (options.dataFolder.empty()) {
    dataFolder_ = MakeTempDataFolder();
    ownsFolder_ = true;
  } else {
    dataFolder_ = options.dataFolder;
  }
  DataFolder::Set(dataFolder_);
  Prefs::Open(dataFolder_);
  EngineOptions eo;
  eo.virtualClock = true;
  eo.frameTime = options.frameTime;
  eo.seed = options.seed;
  engine_ = std::make_unique<Engine>(eo);
  engine_->SetBuildList(options.buildList);
}

Harness::~Harness() {
  // The engine goes first, so whatever it tears down still has the prefs and data folder in place;
  // prefs close before their folder is deleted.
  engine_.reset();
  Prefs::Close();
  if (ownsFolder_) {
    // The error_code form keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dataFolder_, ec);
  }
  DataFolder::Set({});
  Log::SetPrinting(true);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame();
}

void Harness::StepSeconds(double seconds) {
  // The slack absorbs rounding in summed frame times; without it, 60 frames of 1/60 s could fall
  // just short of 1 s and cost an extra frame.
  const double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
  while (Time::unscaledTimeAsDouble() < end) engine_->Frame();
}

// Scaled time stands still at time scale 0, so maxFrames is what ends the loop then.
void Harness::StepGameSeconds(double seconds, int maxFrames) {
  const double end = Time::timeAsDouble() + seconds - 1e-9;
  for (int i = 0; i < maxFrames && Time::timeAsDouble() < end; ++i) engine_->Frame();
}

// Tested before each frame and once after the last: a condition that already holds runs no frame,
// and maxFrames = 0 still tests it.
bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine_->Frame();
  }
  return done();
}

void Harness::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

bool Harness::LoadScene(std::string_view name) {
  // A refused request returns before any frame runs, so time does not move.
  if (!engine_->RequestScene(std::string(name))) return false;
  engine_->Frame();
  return true;
}

bool Harness::LoadScene(int buildIndex) {
  if (!engine_->RequestScene(buildIndex)) return false;
  engine_->Frame();
  return true;
}

std::string Harness::activeSceneName() const { return engine_->activeScene().name(); }
int Harness::activeSceneIndex() const { return engine_->activeScene().buildIndex(); }

// New names go at the end, which keeps the build indices of existing scenes unchanged.
void Harness::RegisterScene(const std::string& name, SceneBuilder builder) {
  const auto& list = engine_->buildList();
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    std::vector<std::string> longer = list;
    longer.push_back(name);
    engine_->SetBuildList(std::move(longer));
  }
  engine_->RegisterScene(name, std::move(builder));
}

// The index only looks up a name, so the build list must already contain it.
void Harness::RegisterScene(int buildIndex, SceneBuilder builder) {
  const auto& list = engine_->buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("no scene with build index {}", buildIndex);
    return;
  }
  engine_->RegisterScene(list[static_cast<size_t>(buildIndex)], std::move(builder));
}

void Harness::RegisterTemplate(std::string path, TemplateBuilder builder) {
  Resources::Register(std::move(path), std::move(builder));
}

void Harness::RegisterEmptyTemplate(std::string path) {
  // Takes the part after the last slash, "Shop" from "ui/Shop", or the whole path if there is
  // none. It is copied out before path is moved away.
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  Resources::Register(std::move(path), [name] { return GameObject::Create(name); });
}

std::vector<std::string> Harness::SceneRequestNames() const {
  std::vector<std::string> names;
  for (const SceneRequest& r : engine_->sceneRequests()) names.push_back(r.name);
  return names;
}

bool Harness::Requested(std::string_view templatePath) const {
  const auto& r = Resources::Requests();
  return std::find(r.begin(), r.end(), templatePath) != r.end();
}

}  // namespace engine
