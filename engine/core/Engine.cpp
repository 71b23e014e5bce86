#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/DrawList2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookCall.h"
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
  deferredPending_ = false;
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
  if (current_ == this) {
    current_ = nullptr;
    deferredPending_ = false;
  }
}

int Engine::ExecutionOrderOf(std::type_index type) const {
  auto it = executionOrder_.find(type);
  return it == executionOrder_.end() ? 0 : it->second;
}

void Engine::AddSystem(EngineSystem* system) {
  systemIndex_.clear();
  systems_.push_back(system);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Priority() < b->Priority(); });
  // Registered under its own type; the first of a type wins, as a walk in priority order would.
  for (EngineSystem* s : systems_) systemIndex_.emplace(std::type_index(typeid(*s)), s);
}

void Engine::RemoveSystem(EngineSystem* system) {
  systemIndex_.clear();
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
  for (EngineSystem* s : systems_) systemIndex_.emplace(std::type_index(typeid(*s)), s);
}

template <typename F>
void Engine::ForSystems(const char* hook, F&& f) {
  const std::vector<EngineSystem*> snapshot = systems_;
  for (EngineSystem* s : snapshot) {
    // One system may remove another (or itself) during the walk; a removed one is not called.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) continue;
    GuardedCall(hook, "an engine system", [&] { f(*s); });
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
  ForSystems("OnInput", [](EngineSystem& s) { s.OnInput(); });
  // 2. Start of components that became live since the last frame.
  RunStarts();
  // 3. Fixed steps: FixedUpdate, physics and contacts, then sequences waiting for the step.
  FixedSteps();
  // 4. Update.
  {
    HookScope hooks;
    update_.Walk([&hooks](Behaviour* b) {
      if (b->started_) hooks.Call(*b, "Update", [b] { b->Update(); });
    });
  }
  // 5. Timed sequences and delayed calls.
  scheduler_.ResumeFrameWaits();
  scheduler_.RunDelayedCalls();
  RunDelayedDestroys();
  // 6. Animation and the IK pass.
  ForSystems("OnAnimate", [](EngineSystem& s) { s.OnAnimate(); });
  // 7. LateUpdate.
  {
    HookScope hooks;
    lateUpdate_.Walk([&hooks](Behaviour* b) {
      if (b->started_) hooks.Call(*b, "LateUpdate", [b] { b->LateUpdate(); });
    });
  }
  // 8. Deferred destroys, so nothing destroyed this frame is drawn.
  FlushDestroys();
  // 9. Draw: the overlay hooks fill the overlay, then the systems draw world, UI and overlay.
  DrawList2D::Frame().Clear();
  Overlay::Clear();
  {
    HookScope hooks;
    onGui_.Walk([&hooks](Behaviour* b) {
      if (b->started_) hooks.Call(*b, "OnGUI", [b] { b->OnGUI(); });
    });
  }
  ForSystems("OnDraw", [](EngineSystem& s) { s.OnDraw(); });
  // 10. End-of-frame waits, and the destroys they made.
  scheduler_.ResumeEndOfFrame();
  FlushDestroys();
  // 11. A requested scene replaces the current one.
  if (pendingScene_ >= 0) ProcessSceneLoad();
  ForSystems("OnFrameEnd", [](EngineSystem& s) { s.OnFrameEnd(); });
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
    {
      HookScope hooks;
      fixedUpdate_.Walk([&hooks](Behaviour* b) {
        if (b->started_) hooks.Call(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
      });
    }
    ForSystems("OnFixedStep", [](EngineSystem& s) { s.OnFixedStep(); });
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
      CallHook(*b, "Start", [b] { b->Start(); });
    }
  }
}

void Engine::SendApplicationFocus(bool hasFocus) {
  focus_.Walk(
      [&](Behaviour* b) { CallHook(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(hasFocus); }); });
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

size_t Engine::BeginBuild() {
  ++buildDepth_;
  return built_.size();
}

void Engine::DiscardBuild(size_t mark) {
  if (mark >= built_.size()) return;
  std::vector<GameObject*> doomed;
  for (size_t i = mark; i < built_.size(); ++i) {
    if (GameObject* go = built_[i].get()) doomed.push_back(go);
  }
  built_.erase(built_.begin() + static_cast<std::ptrdiff_t>(mark), built_.end());
  // Nothing in it woke, so nothing hears of it: no OnDisable, no OnDestroy.
  TearDown(doomed);
}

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
  const Ref<Behaviour> alive(b);
  b->awoken_ = true;
  CallHook(*b, "Awake", [b] { b->Awake(); });
  // Awake may have destroyed it, switched it off or hidden its object.
  if (alive && b->enabled_ && !b->live_ && !go.destroyPending_ && go.activeInHierarchy()) GoLive(*b);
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
    for (size_t i = 0; ref && i < go->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
      if (!b || b->destroyed_) continue;
      const Ref<Behaviour> alive(b);
      if (go->activeInHierarchy() && !go->destroyPending_) {
        if (!b->awoken_) {
          b->awoken_ = true;
          CallHook(*b, "Awake", [b] { b->Awake(); });
          if (!alive) continue;
        }
        if (b->enabled_ && !b->live_ && go->activeInHierarchy() && !go->destroyPending_) GoLive(*b);
      } else {
        if (b->live_) GoDormant(*b, false);
        // Sequences belong to the object being active, not to the component being enabled.
        if (alive && !b->coroutines_.empty()) b->StopAllCoroutines();
      }
    }
  }
}

void Engine::List(Behaviour& b) {
  // Idempotent: an OnEnable that hides and re-shows its own object lists it in the inner call.
  if (b.listed_) return;
  b.listed_ = true;
  const uint32_t m = b.phaseMask_;
  if (m & kPhaseUpdate) update_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseFixedUpdate) fixedUpdate_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseLateUpdate) lateUpdate_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseOnGUI) onGui_.Add(&b, b.order_, b.seq_);
  if (m & kPhaseFocus) focus_.Add(&b, b.order_, b.seq_);
}

void Engine::Unlist(Behaviour& b) {
  if (!b.listed_) return;
  b.listed_ = false;
  const uint32_t m = b.phaseMask_;
  if (m & kPhaseUpdate) update_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseFixedUpdate) fixedUpdate_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseLateUpdate) lateUpdate_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseOnGUI) onGui_.Remove(&b, b.order_, b.seq_);
  if (m & kPhaseFocus) focus_.Remove(&b, b.order_, b.seq_);
}

void Engine::GoLive(Behaviour& b) {
  b.live_ = true;
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
  const Ref<Behaviour> alive(&b);
  CallHook(b, "OnEnable", [&b] { b.OnEnable(); });
  if (!alive || !b.live_) return;  // OnEnable destroyed it or switched it off again
  List(b);
}

void Engine::GoDormant(Behaviour& b, bool stopRoutines) {
  if (!b.live_) return;
  b.live_ = false;
  Unlist(b);
  const Ref<Behaviour> alive(&b);
  CallHook(b, "OnDisable", [&b] { b.OnDisable(); });
  if (stopRoutines && alive) b.StopAllCoroutines();
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool on) {
  if (b.enabled_ == on) return;
  b.enabled_ = on;
  if (!on) {
    // Off means off now, also on an object that is only waiting for its destroy.
    GoDormant(b, false);
    return;
  }
  GameObject& go = b.gameObject();
  if (!go.awake_ || !b.awoken_ || b.destroyed_ || go.destroyPending_ || !go.activeInHierarchy()) return;
  GoLive(b);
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

bool Engine::Running(const Behaviour& b) const {
  for (const detail::HookFrame* f = runningHooks_; f; f = f->outer) {
    if (f->behaviour == &b) return true;
  }
  return false;
}

bool Engine::Busy(GameObject& root) const {
  for (const detail::HookFrame* f = runningHooks_; f; f = f->outer) {
    if (f->behaviour && f->behaviour->transform().IsChildOf(&root.transform())) return true;
  }
  return false;
}

void Engine::DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->tearingDown_) return;
    if (Busy(*go)) {
      deferredDestroys_.emplace_back(go);
      deferredPending_ = true;
      return;
    }
    std::vector<GameObject*> one{go};
    TearDown(one);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("a transform cannot be destroyed; destroy its game object instead");
      return;
    }
    if (c->gameObject().tearingDown_) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b && Running(*b)) {
      deferredDestroys_.emplace_back(c);
      deferredPending_ = true;
      return;
    }
    FreeComponent(c);
  }
}

void Engine::RunDeferredDestroys() {
  // Each target is tried again; one whose code still runs further up the stack waits once more.
  std::vector<Ref<Object>> due;
  due.swap(deferredDestroys_);
  deferredPending_ = false;
  for (auto& ref : due) {
    if (Object* o = ref.get()) DestroyImmediate(o);
  }
}

void Engine::FreeComponent(Component* c) {
  const Ref<Component> alive(c);
  const Ref<GameObject> owner(&c->gameObject());
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->destroyed_) return;
    b->destroyed_ = true;
    GoDormant(*b, true);
    if (!alive) return;
    b->StopAllCoroutines();
    if (b->awoken_) CallHook(*b, "OnDestroy", [b] { b->OnDestroy(); });
    if (!alive || !owner) return;
  }
  auto& comps = owner->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

namespace {
// Adds the subtrees under `roots` not yet seen to `doomed`, parents first.
void Collect(const std::vector<GameObject*>& roots, std::unordered_set<GameObject*>& seen,
             std::vector<Ref<GameObject>>& doomed) {
  std::vector<GameObject*> stack;
  for (GameObject* r : roots) {
    if (!r) continue;
    stack.push_back(r);
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!seen.insert(go).second) continue;
      doomed.emplace_back(go);
      for (Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
    }
  }
}
}  // namespace

void Engine::TearDown(std::vector<GameObject*>& roots) {
  if (roots.empty()) return;
  // Whole subtrees, parents first; a root listed twice or inside another root counts once.
  std::vector<Ref<GameObject>> doomed;
  std::unordered_set<GameObject*> seen;
  Collect(roots, seen, doomed);
  for (size_t from = 0; from < doomed.size();) {
    const size_t to = doomed.size();
    for (size_t k = from; k < to; ++k) {
      if (GameObject* go = doomed[k].get()) {
        go->destroyPending_ = true;
        go->tearingDown_ = true;
      }
    }
    // 1. Every OnDisable before any OnDestroy; sequences stop with their objects.
    for (size_t k = from; k < to; ++k) {
      GameObject* go = doomed[k].get();
      for (size_t i = 0; doomed[k] && i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b) continue;
        const Ref<Behaviour> alive(b);
        GoDormant(*b, true);
        if (alive) b->StopAllCoroutines();  // a disabled component keeps them until now
      }
    }
    // 2. OnDestroy of every component that woke.
    for (size_t k = from; k < to; ++k) {
      GameObject* go = doomed[k].get();
      for (size_t i = 0; doomed[k] && i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || b->destroyed_) continue;
        b->destroyed_ = true;
        b->StopAllCoroutines();
        if (b->awoken_) CallHook(*b, "OnDestroy", [b] { b->OnDestroy(); });
      }
    }
    // Children the handlers made under (or moved into) a doomed object go with it.
    std::vector<GameObject*> late;
    for (size_t k = 0; k < doomed.size(); ++k) {
      if (GameObject* go = doomed[k].get()) {
        for (Transform* c : go->transform().children()) {
          if (!seen.count(&c->gameObject())) late.push_back(&c->gameObject());
        }
      }
    }
    from = to;
    Collect(late, seen, doomed);
  }
  // 3. Unhook the tops from what survives, then free children before parents.
  for (auto& ref : doomed) {
    GameObject* go = ref.get();
    if (!go) continue;
    Transform* parent = go->transform().parent();
    if (parent && !seen.count(&parent->gameObject())) {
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
  MoveToScene(*top, *persistentScene_);
}

void Engine::MoveToScene(GameObject& top, Scene& to) {
  to.mutableRoots().push_back(&top);
  std::vector<Transform*> stack{&top.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = &to;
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
  // Unload: handlers run while every object still exists; objects they make go too.
  for (int pass = 0; pass < 4 && !activeScene_->roots().empty(); ++pass) {
    std::vector<GameObject*> roots = activeScene_->roots();
    TearDown(roots);
  }
  ForSystems("OnSceneUnloading", [](EngineSystem& s) { s.OnSceneUnloading(); });
  // A load asked for while the old scene was going replaces the one about to be built: the last
  // request wins, as within a frame, and no second load follows a frame later.
  if (pendingScene_ >= 0) {
    buildIndex = pendingScene_;
    pendingScene_ = -1;
  }
  const std::string name = buildList_[static_cast<size_t>(buildIndex)];
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.target; }),
                         delayedDestroys_.end());
  std::unique_ptr<Scene> old = std::move(activeScene_);
  activeScene_ = std::make_unique<Scene>(name, buildIndex);
  loaded_ = {activeScene_.get(), persistentScene_.get()};
  // Handlers that keep making objects while they go: what is left moves on rather than point at
  // a scene that no longer exists.
  if (!old->roots().empty()) {
    Log::Warning("unloading scene '{}' left {} objects made by its own unload handlers", old->name(),
                 old->roots().size());
    for (GameObject* top : old->roots()) MoveToScene(*top, *activeScene_);
  }
  old.reset();

  // A builder that throws keeps what it made before the throw (the scene is many independent
  // objects; losing all of them for one bad reference would leave an empty screen): the error is
  // logged once, what ran wakes as usual, and the rest of that builder is skipped.
  const SceneBuilder builder = sceneBuilders_[name];
  BeginBuild();
  GuardedCall("the builder", "scene '" + name + "'", [&] {
    if (builder) builder();
  });
  EndBuild();
  ForSystems("OnSceneLoaded", [](EngineSystem& s) { s.OnSceneLoaded(); });
}

}  // namespace engine
