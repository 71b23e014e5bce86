#pragma once
// The engine context: object registry, lifecycle, the frame, scenes and templates. One exists per
// run (or per test); the static facades (Time, SceneManager, Resources, ...) act on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Behaviour;
class Component;
class Object;

using SceneBuilder = std::function<void()>;

namespace detail {
// Whose hook is running; frames chain outwards on the stack (see HookScope), so the hot path
// only stores a pointer and never writes to the behaviour itself. Empty between hooks of a run.
struct HookFrame {
  Behaviour* behaviour;
  HookFrame* outer;
};
}  // namespace detail

class HookScope;

struct EngineOptions {
  // A virtual clock advances by frameTime each frame; otherwise the wall clock is read.
  bool virtualClock = true;
  double frameTime = 1.0 / 60.0;
  uint32_t seed = 12345;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }
  static Engine& Get();

  // One whole frame, in the order the game's behaviours rely on: input; Start of what became
  // live; fixed steps (FixedUpdate, physics, fixed-step waits); Update; sequences waiting on time,
  // frames or conditions (a condition is first checked the frame after the wait began) and
  // delayed calls; animation; LateUpdate; deferred destroys; draw; end-of-frame waits and the
  // destroys they made; a requested scene. deltaTime is the real frame time capped at
  // maximumDeltaTime, then scaled; real-time waits run on while the time scale is 0.
  void Frame();
  void SetFrameTime(double seconds) { options_.frameTime = seconds; }
  const EngineOptions& options() const { return options_; }

  void AddSystem(EngineSystem* system);
  // The engine owns this one and removes it when the engine goes.
  template <typename T>
  T* AddOwnedSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    owned_.push_back(std::move(system));
    AddSystem(raw);
    return raw;
  }
  void RemoveSystem(EngineSystem* system);
  // Typed lookup: a system is found under its own type at once; a lookup by a base type
  // (AudioMixer for whichever mixer was installed) is resolved once and remembered until the set
  // of systems changes.
  template <typename T>
  T* FindSystem() const {
    static_assert(std::is_base_of_v<EngineSystem, T>, "systems derive from engine::EngineSystem");
    const std::type_index key(typeid(T));
    auto it = systemIndex_.find(key);
    if (it == systemIndex_.end()) {
      EngineSystem* found = nullptr;
      for (EngineSystem* s : systems_) {
        if (dynamic_cast<T*>(s)) {
          found = s;
          break;
        }
      }
      it = systemIndex_.emplace(key, found).first;
    }
    return static_cast<T*>(it->second);
  }

  // Sends focus gained/lost to every live behaviour that listens.
  void SendApplicationFocus(bool hasFocus);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Execution order table: lower runs first within a phase; unknown types run at 0. ---
  void SetExecutionOrder(std::type_index type, int order) { executionOrder_[type] = order; }
  int ExecutionOrderOf(std::type_index type) const;

  CoroutineScheduler& scheduler() { return scheduler_; }

  // --- Objects ---
  GameObject* CreateObject(std::string name);
  // Deferred to after LateUpdate (and again after the end-of-frame waits), so nothing destroyed
  // in a frame is drawn. An object already on its way out is left alone.
  void Destroy(Object* target, float delay = 0);
  // At once, unless code of the target (or of anything under it) is running right now: then it
  // happens as soon as that code returns, so no callback ever runs on in a freed object. An
  // object that is already being torn down is left to that teardown.
  void DestroyImmediate(Object* target);
  void RunDeferredDestroys();
  void DontDestroyOnLoad(GameObject* go);
  size_t objectCount() const { return objects_.size(); }

  // While a build is open, new objects sleep; closing the outermost build awakens them. BeginBuild
  // returns a mark; DiscardBuild(mark) destroys, unwoken, what was made since (a failed builder).
  size_t BeginBuild();
  void DiscardBuild(size_t mark);
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // --- Scenes ---
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  const std::vector<Scene*>& loadedScenes() const { return loaded_; }
  // The build list (number <-> name) belongs to the game's content, which sets it before
  // registering scenes; the engine knows no scene of its own.
  void SetBuildList(std::vector<std::string> names);
  const std::vector<std::string>& buildList() const { return buildList_; }
  // A scene builder is not all or nothing: one that throws (an empty handle, anything) logs once
  // and stops there, and the objects it made before the throw wake as the scene. C++ cannot go on
  // after the throwing statement without a guard per step, so "what ran stays" is the rule.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasSceneBuilder(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
  // Deferred to the end of the frame; the last request of a frame wins. A request made while the
  // old scene is being unloaded (from OnDisable/OnDestroy or a system's unload hook) replaces the
  // scene being loaded, with no second load afterwards. Unknown scenes log and change nothing.
  bool RequestScene(const std::string& name);
  bool RequestScene(int buildIndex);
  // Loads a requested scene now (outside a frame: start-up and tests).
  void ProcessSceneLoad();
  bool sceneLoadPending() const { return pendingScene_ >= 0; }
  const std::vector<SceneRequest>& sceneRequests() const { return sceneRequests_; }

  // --- Called by GameObject/Behaviour ---
  void OnComponentAdded(GameObject& go, Component& c, uint32_t mask, std::type_index type);
  void ApplyActivation(GameObject& root);
  void SetBehaviourEnabled(Behaviour& b, bool on);

 private:
  friend class GameObject;
  friend class CoroutineScheduler;
  friend class HookScope;
  bool Running(const Behaviour& b) const;
  void GoLive(Behaviour& b);
  void GoDormant(Behaviour& b, bool stopRoutines);
  void List(Behaviour& b);
  void Unlist(Behaviour& b);
  bool Busy(GameObject& root) const;
  void RunStarts();
  void FixedSteps();
  void FlushDestroys();
  void RunDelayedDestroys();
  void FreeObject(GameObject* go);
  void FreeComponent(Component* c);
  void TearDown(std::vector<GameObject*>& doomed);
  void Unregister(GameObject* go);
  void LoadSceneNow(int buildIndex);
  static void MoveToScene(GameObject& top, Scene& to);
  template <typename F>
  void ForSystems(const char* hook, F&& f);

  static Engine* current_;
  // Read around every hook, so they are plain statics rather than members behind current_.
  static inline bool deferredPending_ = false;  // deferredDestroys_ is not empty
  static inline detail::HookFrame* runningHooks_ = nullptr;
  EngineOptions options_;
  std::vector<EngineSystem*> systems_;
  mutable std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  std::vector<std::unique_ptr<EngineSystem>> owned_;
  std::unordered_map<std::type_index, int> executionOrder_;
  CoroutineScheduler scheduler_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  uint64_t nextSeq_ = 1;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> built_;

  PhaseList update_, fixedUpdate_, lateUpdate_, onGui_, focus_;
  std::vector<Ref<Behaviour>> startQueue_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> deferredDestroys_;  // DestroyImmediate waiting for the target's code
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::vector<Scene*> loaded_;
  std::vector<std::string> buildList_;
  std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
  int pendingScene_ = -1;
  std::vector<SceneRequest> sceneRequests_;

  double fixedAccumulator_ = 0;
  double lastWallClock_ = -1;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
