#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/DrawList2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Overlay.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
double WallSeconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}
}  // namespace

const std::vector<Scene*>& Scene::Loaded() {
  static const std::vector<Scene*> none;
  return Engine::Current() ? Engine::Current()->loadedScenes() : none;
}

Engine& Engine::Get() {
  if (!current_) {
    Log::Error("no engine is running");
    throw std::logic_error("no engine is running");
  }
  return *current_;
}

Engine::Engine(EngineOptions options) : options_(options) {
  if (current_) Log::Warning("a second engine replaces the running one");
  current_ = this;
  Time::s_ = Time::State{};
  Random::InitState(options_.seed);
  Resources::Reset();
  Overlay::Clear();
  Input::Reset();
  activeScene_ = std::make_unique<Scene>("", -1);
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  loaded_ = {activeScene_.get(), persistentScene_.get()};
}

Engine::~Engine() {
  // Everything goes the way a scene unload goes: all OnDisable, all OnDestroy, then the memory.
  std::vector<GameObject*> doomed;
  for (auto& o : objects_) {
    if (!o->transform().parent()) doomed.push_back(o.get());
  }
  TearDown(doomed);
  objects_.clear();
  systems_.clear();
  owned_.clear();
  Resources::Reset();
  if (current_ == this) current_ = nullptr;
}

int Engine::ExecutionOrderOf(std::type_index type) const {
  auto it = executionOrder_.find(type);
  return it == executionOrder_.end() ? 0 : it->second;
}

void Engine::AddSystem(EngineSystem* system) {
  systems_.push_back(system);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Priority() < b->Priority(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <typename F>
void Engine::ForSystems(F&& f) {
  const std::vector<EngineSystem*> snapshot = systems_;
  for (EngineSystem* s : snapshot) {
    try {
      f(*s);
    } catch (const EmptyHandleError&) {
    } catch (const std::exception& ex) {
      Log::Error("engine system failed: {}", ex.what());
    }
  }
}

template <typename F>
void Engine::Guarded(Behaviour* b, const char* hook, F&& f) {
  try {
    f();
  } catch (const EmptyHandleError&) {
    // Reported where the empty handle was used.
  } catch (const std::exception& ex) {
    Log::Error("{} of {} failed: {}", hook, b->name(), ex.what());
  }
}

// ---------------------------------------------------------------------------------------------
// The frame. Every later guarantee about ordering is this function.
// ---------------------------------------------------------------------------------------------
void Engine::Frame() {
  Time::State& t = Time::s_;
  double unscaled = options_.frameTime;
  if (!options_.virtualClock) {
    const double now = WallSeconds();
    unscaled = lastWallClock_ < 0 ? options_.frameTime : now - lastWallClock_;
    lastWallClock_ = now;
  }
  inFrame_ = true;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaled);
  t.unscaledTime += unscaled;
  t.deltaTime = std::min(static_cast<float>(unscaled), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // 1. Input: devices polled, UI clicks dispatched.
  ForSystems([](EngineSystem& s) { s.OnInput(); });
  // 2. Start of components that became live since the last frame.
  RunStarts();
  // 3. Fixed steps: FixedUpdate, physics and contacts, then sequences waiting for the step.
  FixedSteps();
  // 4. Update.
  update_.Walk([this](Behaviour* b) {
    if (b->started_) Guarded(b, "Update", [b] { b->Update(); });
  });
  // 5. Timed sequences and delayed calls.
  scheduler_.ResumeFrameWaits();
  scheduler_.RunDelayedCalls();
  RunDelayedDestroys();
  // 6. Animation and the IK pass.
  ForSystems([](EngineSystem& s) { s.OnAnimate(); });
  // 7. LateUpdate.
  lateUpdate_.Walk([this](Behaviour* b) {
    if (b->started_) Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
  });
  // 8. Deferred destroys, so nothing destroyed this frame is drawn.
  FlushDestroys();
  // 9. Draw: the overlay hooks fill the overlay, then the systems draw world, UI and overlay.
  DrawList2D::Frame().Clear();
  Overlay::Clear();
  onGui_.Walk([this](Behaviour* b) {
    if (b->started_) Guarded(b, "OnGUI", [b] { b->OnGUI(); });
  });
  ForSystems([](EngineSystem& s) { s.OnDraw(); });
  // 10. End-of-frame waits, and the destroys they made.
  scheduler_.ResumeEndOfFrame();
  FlushDestroys();
  // 11. A requested scene replaces the current one.
  if (pendingScene_ >= 0) ProcessSceneLoad();
  ForSystems([](EngineSystem& s) { s.OnFrameEnd(); });
  // Edges ("down this frame") end with the frame, so input scripted between frames is seen.
  Input::EndFrame();
  scheduler_.Collect();
  inFrame_ = false;
}

void Engine::FixedSteps() {
  Time::State& t = Time::s_;
  fixedAccumulator_ += t.deltaTime;
  // Never more steps than the capped frame time needs, so a slow frame cannot spiral.
  const int maxSteps =
      static_cast<int>(std::ceil(t.maximumDeltaTime * std::max(t.timeScale, 1.0f) / t.fixedDeltaTime)) + 1;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= t.fixedDeltaTime && steps < maxSteps) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    ++steps;
    t.inFixedStep = true;
    fixedUpdate_.Walk([this](Behaviour* b) {
      if (b->started_) Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
    });
    ForSystems([](EngineSystem& s) { s.OnFixedStep(); });
    t.inFixedStep = false;
    scheduler_.ResumeFixedWaits();
  }
  if (steps == maxSteps)
    fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(t.fixedDeltaTime));
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::RunStarts() {
  // Starts may create objects whose Start must also run before their first Update.
  while (!startQueue_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->startQueued_ = false;
      if (!b->live_ || b->started_) continue;
      b->started_ = true;
      Guarded(b, "Start", [b] { b->Start(); });
    }
  }
}

void Engine::SendApplicationFocus(bool hasFocus) {
  focus_.Walk(
      [&](Behaviour* b) { Guarded(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(hasFocus); }); });
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle
// ---------------------------------------------------------------------------------------------
GameObject* Engine::CreateObject(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  raw->registryIndex_ = objects_.size();
  raw->scene_ = activeScene_.get();
  activeScene_->mutableRoots().push_back(raw);
  objects_.push_back(std::move(go));
  if (buildDepth_ > 0) {
    built_.emplace_back(raw);
  } else {
    raw->awake_ = true;
  }
  return raw;
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  built.swap(built_);
  for (auto& ref : built) {
    if (GameObject* go = ref.get()) go->awake_ = true;
  }
  // Awaken from the top of each built hierarchy so parents wake before children.
  for (auto& ref : built) {
    GameObject* go = ref.get();
    if (!go) continue;
    Transform* parent = go->transform().parent();
    const bool topOfBuild =
        !parent || std::none_of(built.begin(), built.end(),
                                [&](const Ref<GameObject>& r) { return r.get() == &parent->gameObject(); });
    if (topOfBuild) ApplyActivation(*go);
  }
}

void Engine::OnComponentAdded(GameObject& go, Component& c, uint32_t mask, std::type_index type) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  b->phaseMask_ = mask;
  b->order_ = ExecutionOrderOf(type);
  b->seq_ = nextSeq_++;
  if (!go.awake_ || go.destroyPending_ || !go.activeInHierarchy()) return;
  b->awoken_ = true;
  Guarded(b, "Awake", [b] { b->Awake(); });
  if (b->enabled_ && !b->live_ && go.activeInHierarchy()) GoLive(*b);
}

void Engine::ApplyActivation(GameObject& root) {
  // Snapshot the subtree: callbacks may reparent, destroy or create objects as we go.
  std::vector<Ref<GameObject>> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    order.emplace_back(go);
    const auto& kids = go->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (auto& ref : order) {
    GameObject* go = ref.get();
    if (!go || !go->awake_) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
      if (!b || b->destroyed_) continue;
      const bool active = go->activeInHierarchy() && !go->destroyPending_;
      if (active) {
        if (!b->awoken_) {
          b->awoken_ = true;
          Guarded(b, "Awake", [b] { b->Awake(); });
        }
        if (b->enabled_ && !b->live_ && go->activeInHierarchy()) GoLive(*b);
      } else {
        if (b->live_) GoDormant(*b, false);
        // Sequences belong to the object being active, not to the component being enabled.
        if (!b->coroutines_.empty()) b->StopAllCoroutines();
      }
    }
  }
}

void Engine::GoLive(Behaviour& b) {
  b.live_ = true;
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
  Guarded(&b, "OnEnable", [&b] { b.OnEnable(); });
  if (!b.live_) return;  // OnEnable switched it off again
  const uint32_t m = b.phaseMask_;
  if (m & kPhaseUpdate) update_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseFixedUpdate) fixedUpdate_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseLateUpdate) lateUpdate_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseOnGUI) onGui_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseFocus) focus_.Add(&b, b.order_, b.seq_);
}

void Engine::GoDormant(Behaviour& b, bool stopRoutines) {
  if (!b.live_) return;
  b.live_ = false;
  const uint32_t m = b.phaseMask_;
  if (m & kPhaseUpdate) update_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseFixedUpdate) fixedUpdate_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseLateUpdate) lateUpdate_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseOnGUI) onGui_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseFocus) focus_.Remove(&b, b.order_, b.seq_);
  Guarded(&b, "OnDisable", [&b] { b.OnDisable(); });
  if (stopRoutines) b.StopAllCoroutines();
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool on) {
  if (b.enabled_ == on) return;
  b.enabled_ = on;
  GameObject& go = b.gameObject();
  if (!go.awake_ || !b.awoken_ || b.destroyed_ || go.destroyPending_ || !go.activeInHierarchy()) return;
  if (on) {
    GoLive(b);
  } else {
    GoDormant(b, false);
  }
}

void Engine::Destroy(Object* target, float delay) {
  if (!target) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(target), Time::timeAsDouble() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  } else if (dynamic_cast<Transform*>(target)) {
    Log::Error("a transform cannot be destroyed; destroy its game object instead");
    return;
  } else if (auto* b = dynamic_cast<Behaviour*>(target)) {
    if (b->destroyed_) return;
  }
  destroyQueue_.emplace_back(target);
}

void Engine::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  const double now = Time::timeAsDouble();
  std::vector<DelayedDestroy> due;
  auto split = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                     [&](const DelayedDestroy& d) { return d.due > now + kTimeEpsilon; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(delayedDestroys_.end()));
  delayedDestroys_.erase(split, delayedDestroys_.end());
  for (auto& d : due) {
    if (Object* o = d.target.get()) Destroy(o);
  }
}

void Engine::FlushDestroys() {
  // OnDestroy may destroy more; keep going until the queue stays empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    std::vector<GameObject*> objects;
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        objects.push_back(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        FreeComponent(c);
      }
    }
    TearDown(objects);
  }
}

void Engine::DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    std::vector<GameObject*> one{go};
    TearDown(one);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("a transform cannot be destroyed; destroy its game object instead");
      return;
    }
    FreeComponent(c);
  }
}

void Engine::FreeComponent(Component* c) {
  GameObject& go = c->gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->destroyed_) return;
    b->destroyed_ = true;
    GoDormant(*b, true);
    b->StopAllCoroutines();
    if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
  }
  auto& comps = go.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void Engine::TearDown(std::vector<GameObject*>& roots) {
  if (roots.empty()) return;
  // Whole subtrees, parents first; a root listed twice or inside another root counts once.
  std::vector<Ref<GameObject>> doomed;
  std::unordered_set<GameObject*> seen;
  std::vector<GameObject*> stack;
  for (GameObject* r : roots) {
    if (!r) continue;
    stack.push_back(r);
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!seen.insert(go).second) continue;
      go->destroyPending_ = true;
      doomed.emplace_back(go);
      for (Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
    }
  }
  // 1. Every OnDisable before any OnDestroy; sequences stop with their objects.
  for (auto& ref : doomed) {
    GameObject* go = ref.get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) {
        GoDormant(*b, true);
        b->StopAllCoroutines();
      }
    }
  }
  // 2. OnDestroy of every component that woke.
  for (auto& ref : doomed) {
    GameObject* go = ref.get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
      if (!b || b->destroyed_) continue;
      b->destroyed_ = true;
      if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
  }
  // 3. Unhook the tops from what survives, then free children before parents.
  for (auto& ref : doomed) {
    GameObject* go = ref.get();
    if (!go) continue;
    Transform* parent = go->transform().parent();
    if (parent && !parent->gameObject().destroyPending_) {
      auto& v = parent->children_;
      v.erase(std::remove(v.begin(), v.end(), &go->transform()), v.end());
      go->transform().parent_ = nullptr;
    } else if (!parent && go->scene_) {
      auto& r = go->scene_->mutableRoots();
      r.erase(std::remove(r.begin(), r.end(), go), r.end());
    }
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    if (GameObject* go = it->get()) FreeObject(go);
  }
}

void Engine::FreeObject(GameObject* go) {
  const size_t i = go->registryIndex_;
  if (i >= objects_.size() || objects_[i].get() != go) return;
  if (i + 1 != objects_.size()) {
    std::swap(objects_[i], objects_.back());
    objects_[i]->registryIndex_ = i;
  }
  objects_.pop_back();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* top = &go->transform().root()->gameObject();
  if (top->scene_ == persistentScene_.get()) return;
  auto& from = top->scene_->mutableRoots();
  from.erase(std::remove(from.begin(), from.end(), top), from.end());
  persistentScene_->mutableRoots().push_back(top);
  std::vector<Transform*> stack{&top->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = persistentScene_.get();
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------
void Engine::SetBuildList(std::vector<std::string> names) {
  buildList_ = std::move(names);
  for (auto it = sceneBuilders_.begin(); it != sceneBuilders_.end();) {
    it = std::find(buildList_.begin(), buildList_.end(), it->first) == buildList_.end()
             ? sceneBuilders_.erase(it)
             : std::next(it);
  }
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
    Log::Error("scene '{}' is not in the build list", name);
    return;
  }
  sceneBuilders_[name] = std::move(builder);
}

bool Engine::RequestScene(const std::string& name) {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  if (it == buildList_.end() || !HasSceneBuilder(name)) {
    Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
    return false;
  }
  pendingScene_ = static_cast<int>(it - buildList_.begin());
  sceneRequests_.push_back({name, pendingScene_});
  return true;
}

bool Engine::RequestScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()) ||
      !HasSceneBuilder(buildList_[static_cast<size_t>(buildIndex)])) {
    Log::Error("Scene with build index {} couldn't be loaded because it is not in the build settings",
               buildIndex);
    return false;
  }
  sceneRequests_.push_back({buildList_[static_cast<size_t>(buildIndex)], buildIndex});
  pendingScene_ = buildIndex;
  return true;
}

void Engine::ProcessSceneLoad() {
  if (pendingScene_ < 0) return;
  const int index = pendingScene_;
  pendingScene_ = -1;
  LoadSceneNow(index);
}

void Engine::LoadSceneNow(int buildIndex) {
  const std::string name = buildList_[static_cast<size_t>(buildIndex)];
  // Unload: handlers run while every object still exists; objects they make go too.
  for (int pass = 0; pass < 4 && !activeScene_->roots().empty(); ++pass) {
    std::vector<GameObject*> roots = activeScene_->roots();
    TearDown(roots);
  }
  ForSystems([](EngineSystem& s) { s.OnSceneUnloading(); });
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.target; }),
                         delayedDestroys_.end());
  activeScene_ = std::make_unique<Scene>(name, buildIndex);
  loaded_ = {activeScene_.get(), persistentScene_.get()};

  const SceneBuilder builder = sceneBuilders_[name];
  BeginBuild();
  try {
    builder();
  } catch (const std::exception& ex) {
    Log::Error("building scene '{}' failed: {}", name, ex.what());
  }
  EndBuild();
  ForSystems([](EngineSystem& s) { s.OnSceneLoaded(); });
}

}  // namespace engine
