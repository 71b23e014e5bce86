// Ordinary game code doing awkward things from inside callbacks: re-entry, throws, and scene
// unloads. Each row is one such thing; the ASan build is where a wrong answer shows.

#include <gtest/gtest.h>

#include "Probes.h"
#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Only;
using testing_support::Recorder;
using testing_support::SelfDestroyer;
using testing_support::Thrower;
using Lines = std::vector<std::string>;

namespace {

// One table entry: the name becomes part of the test's name, so it must be unique in its suite and
// made of letters and digits. The function gets the fixture's own harness, so rows do not share an
// engine.
struct Row {
  const char* name;
  std::function<void(Harness&)> run;
};

// The build list holds the names that tests load. A test still registers a builder for the scenes
// it wants to observe.
HarnessOptions WithScenes() {
  HarnessOptions o;
  o.buildList = {"Startup", "MainMenu", "Mode1", "Mode2", "Mode3", "Mode4", "RivexGamePlay"};
  return o;
}

class Base : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Harness h{WithScenes()};
};

class Family : public Base, public ::testing::WithParamInterface<Row> {};

std::string RowName(const ::testing::TestParamInfo<Row>& i) { return i.param.name; }

// Registers its call in Awake, so the name is known as soon as the component has woken. The body
// is empty because only the pending state is of interest.
class Pinger : public Behaviour {
 public:
  void Awake() override {
    RegisterInvokable("Ping", [] {});
  }
};

// The loop has no exit of its own: it ends when it is stopped or when its object goes.
class Looper : public Behaviour {
 public:
  int steps = 0;
  Coroutine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++steps;
    }
  }
};

// Shared body of the self-destroying rows. The probe raises after to 1 once it has destroyed its
// object, which shows that the hook ran once and got to its end. In the "sequence" row, a resume
// after the destroy would add 100 and give 101.
void DestroyImmediateSelfIn(Harness& h, const char* when) {
  int after = 0;
  GameObject* go = GameObject::Create("self");
  // A Ref turns empty when its object is destroyed, which the plain pointer could not show.
  const Ref<GameObject> ref(go);
  const size_t objects = h.engine().objectCount();
  // In the "Awake" row the object is destroyed while AddComponent is still running, so go and s
  // are touched below only in rows where the object is still there.
  auto* s = go->AddComponent<SelfDestroyer>(when, &after);
  // Switching the object off calls OnDisable at once, so here the destroy happens in the middle of
  // SetActive. The "Update" row needs no such push, as the steps below reach it.
  if (std::string(when) == "OnDisable") go->SetActive(false);
  if (std::string(when) == "sequence") s->StartCoroutine(s->Sequence());
  h.Step(3);
  EXPECT_FALSE(ref) << when;
  EXPECT_EQ(after, 1) << when;
  // The count was taken with the object in place, so one less means that it went and nothing else
  // did.
  EXPECT_EQ(h.engine().objectCount(), objects - 1);
  EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);
}

// --- Re-entry: callbacks that change what the engine is walking. ---
INSTANTIATE_TEST_SUITE_P(
    Rows, Family,
    ::testing::Values(
        Row{"OnEnableHidesAndReshowsItsOwnObject",
            [](Harness& h) {
              // The object is inactive before the Recorder is added, so the first OnEnable comes
              // from SetActive(true) below, when the hook is already set.
              GameObject* go = GameObject::Create("panel");
              go->SetActive(false);
              auto* r = go->AddComponent<Recorder>();
              bool busy = false;
              r->onEnable = [&] {
                // The inner SetActive(true) calls this hook again; without the flag it would
                // recurse without end.
                if (busy) return;
                busy = true;  // "hide all panels, then show this one"
                go->SetActive(false);
                go->SetActive(true);
                busy = false;
              };
              go->SetActive(true);
              h.Step(3);
              // Three frames give one Update each. If hiding and reshowing had entered the
              // behaviour twice in the walk, there would be more.
              EXPECT_EQ(Only("Update").size(), 3u);
              Destroy(go);
              h.Step(3);
              EXPECT_EQ(Only("Update").size(), 4u);  // the destroying frame still updates once
            }},
        Row{"DestroyImmediateSelfInAwake", [](Harness& h) { DestroyImmediateSelfIn(h, "Awake"); }},
        Row{"DestroyImmediateSelfInOnDisable", [](Harness& h) { DestroyImmediateSelfIn(h, "OnDisable"); }},
        Row{"DestroyImmediateSelfInUpdate", [](Harness& h) { DestroyImmediateSelfIn(h, "Update"); }},
        Row{"DestroyImmediateSelfInOwnSequence", [](Harness& h) { DestroyImmediateSelfIn(h, "sequence"); }},
        Row{"ChildCreatedUnderDoomedParentInOnDestroyGoesWithIt",
            [](Harness& h) {
              // Taken before the parent exists, so an equal count at the end means that both the
              // parent and the late child are gone.
              const size_t objects = h.engine().objectCount();
              GameObject* parent = GameObject::Create("parent");
              Ref<GameObject> late;
              parent->AddComponent<Recorder>()->onDestroy = [&] {
                // The new child hangs under an object whose destruction is already under way. It
                // has to be taken along, with its own OnDisable and OnDestroy, or it would be left
                // with a dead parent.
                late = GameObject::Create("late", &parent->transform());
                late->AddComponent<Recorder>();
              };
              Destroy(parent);
              h.Step(2);
              EXPECT_FALSE(late);
              EXPECT_EQ(Only("OnDestroy"), (Lines{"parent:OnDestroy", "late:OnDestroy"}));
              EXPECT_EQ(Only("OnDisable"), (Lines{"parent:OnDisable", "late:OnDisable"}));
              EXPECT_EQ(h.engine().objectCount(), objects);
            }},
        Row{"IsInvokingOnlyCountsRegisteredNames",
            [](Harness&) {
              auto* p = GameObject::Create("p")->AddComponent<Pinger>();
              // No call is registered under this name, so nothing becomes pending, and the check
              // without a name, which asks for any pending call, is false as well.
              p->Invoke("Nope", 1);
              EXPECT_FALSE(p->IsInvoking("Nope"));
              EXPECT_FALSE(p->IsInvoking());
              p->Invoke("Ping", 1);
              EXPECT_TRUE(p->IsInvoking("Ping"));
              EXPECT_TRUE(p->IsInvoking());
            }},
        Row{"DisablingAnObjectPendingDestroyStopsItsUpdatesThatFrame",
            [](Harness& h) {
              GameObject* go = GameObject::Create("it");
              auto* r = go->AddComponent<Recorder>();
              h.Step();
              Journal().clear();
              Destroy(go);
              // Without this line the object would still get Update and LateUpdate before it goes.
              // OnDisable is journalled once: the destroy does not repeat it for a component that
              // is already off.
              r->SetEnabled(false);
              h.Step();
              EXPECT_EQ(Journal(), (Lines{"it:OnDisable", "it:OnDestroy"}));
            }},
        Row{"StopOfAnAwaitedSequenceLetsTheAwaiterGoOn",
            [](Harness& h) {
              auto* l = GameObject::Create("l")->AddComponent<Looper>();
              CoroutineHandle inner = l->StartCoroutine(l->Loop());
              bool resumed = false;
              // The lambda captures nothing and takes what it needs as parameters, because
              // parameters are kept in the coroutine's frame while captures stay in the lambda
              // object. The flag is a reference, so resumed must outlive the sequence.
              auto outer = [](CoroutineHandle awaited, bool& flag) -> Coroutine {
                co_await awaited;
                flag = true;
              };
              l->StartCoroutine(outer(inner, resumed));
              h.Step();
              // The awaited loop never finishes by itself, so this stop is the one thing that can
              // let the outer sequence go on, and it does so in the next frame.
              l->StopCoroutine(inner);
              EXPECT_FALSE(resumed);  // not inside the caller that stopped it
              h.Step();
              EXPECT_TRUE(resumed);
            }}),
    RowName);

TEST_P(Family, StaysSound) { GetParam().run(h); }

// --- Exceptions: whatever a callback throws ends only that callback. ---
class Exceptions : public Family {};
TEST_P(Exceptions, EndOnlyTheCallback) { GetParam().run(h); }

// Runs the same course for each hook: three frames, then switching off and destroying, so the
// chosen hook is reached somewhere along the way. The probe throws at most once, which is why
// exactly one error is expected.
void ThrowFrom(Harness& h, const char* when) {
  GameObject* go = GameObject::Create("thrower");
  // For "Awake" and "OnEnable" the throw happens inside this call. The engine catches it, so the
  // component is still returned and the test goes on.
  auto* t = go->AddComponent<Thrower>(when);
  if (std::string(when) == "sequence") t->StartCoroutine(t->Sequence());
  if (std::string(when) == "delayed call") t->Invoke("Later", 0);
  h.Step(3);
  // Switching off brings OnDisable; the destroy and the step after it bring OnDestroy.
  go->SetActive(false);
  Destroy(go);
  h.Step();
  // A behaviour made after the throw still takes part in every phase.
  GameObject::Create("late")->AddComponent<Recorder>();
  h.Step();
  // The thrower writes nothing to the journal, so one frame of the late Recorder gives exactly one
  // line.
  EXPECT_EQ(Only("Update"), Lines{"late:Update"}) << when;
  EXPECT_EQ(Only("LateUpdate"), Lines{"late:LateUpdate"}) << when;
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 1) << when << "\n" << h.log().Dump();
  // The thrown value is an int, not a std::exception, so there is no message to log and the
  // general text appears instead.
  EXPECT_TRUE(h.log().HasFragment("unknown error")) << when;
}

struct ThrowingSystem : EngineSystem {
  int draws = 0;
  void OnDraw() override {
    // The counter goes up before the throw, so the failed draw is counted too.
    if (draws++ == 0) throw 42;
  }
};

INSTANTIATE_TEST_SUITE_P(
    Rows, Exceptions,
    ::testing::Values(Row{"Awake", [](Harness& h) { ThrowFrom(h, "Awake"); }},
                      Row{"OnEnable", [](Harness& h) { ThrowFrom(h, "OnEnable"); }},
                      Row{"Start", [](Harness& h) { ThrowFrom(h, "Start"); }},
                      Row{"FixedUpdate", [](Harness& h) { ThrowFrom(h, "FixedUpdate"); }},
                      Row{"Update", [](Harness& h) { ThrowFrom(h, "Update"); }},
                      Row{"LateUpdate", [](Harness& h) { ThrowFrom(h, "LateUpdate"); }},
                      Row{"OnDisable", [](Harness& h) { ThrowFrom(h, "OnDisable"); }},
                      Row{"OnDestroy", [](Harness& h) { ThrowFrom(h, "OnDestroy"); }},
                      Row{"Sequence", [](Harness& h) { ThrowFrom(h, "sequence"); }},
                      Row{"DelayedCall", [](Harness& h) { ThrowFrom(h, "delayed call"); }},
                      Row{"EngineSystem",
                          [](Harness& h) {
                            // The engine owns the system from here on; s only observes it and
                            // stays valid while the system is installed.
                            auto* s = h.engine().AddOwnedSystem(std::make_unique<ThrowingSystem>());
                            GameObject::Create("late")->AddComponent<Recorder>();
                            h.Step(2);
                            // A count of 2 shows that the system was called again after it threw,
                            // not dropped.
                            EXPECT_EQ(s->draws, 2);
                            EXPECT_EQ(Only("Update").size(), 2u);
                            EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 1);
                          }},
                      Row{"TemplateBuilderDiscardsItsPartialHierarchy",
                          [](Harness& h) {
                            h.RegisterTemplate("Menus/Inner", [] {
                              GameObject* inner = GameObject::Create("inner");
                              inner->AddComponent<Recorder>();
                              return inner;
                            });
                            h.RegisterTemplate("Menus/Broken", [] {
                              GameObject* root = GameObject::Create("root");
                              root->AddComponent<Recorder>();
                              // Nests a finished template in one that is still being built. The
                              // inner clone must not wake on its own account, because the outer
                              // build may yet fail, as it does here.
                              Instantiate(Resources::Load("Menus/Inner"), &root->transform());
                              GameObject::Create("child", &root->transform())->AddComponent<Recorder>();
                              throw 42;
                              // Never reached, but it gives the lambda its GameObject* return
                              // type; with the throw alone it would be void.
                              return root;
                            });
                            GameObject* canvas = GameObject::Create("canvas");
                            // The canvas is already counted, so an equal number later means that
                            // the root, the inner clone and the child were all discarded.
                            const size_t objects = h.engine().objectCount();
                            EXPECT_EQ(Instantiate(Resources::Load("Menus/Broken"), &canvas->transform()),
                                      nullptr);
                            h.Step(2);
                            EXPECT_TRUE(Journal().empty());  // nothing of it woke, nothing of it was told
                            EXPECT_EQ(h.engine().objectCount(), objects);
                            EXPECT_TRUE(canvas->transform().children().empty());
                            EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 1);
                          }},
                      Row{"EmptyHandleInSceneBuilderKeepsWhatRan",
                          [](Harness& h) {
                            h.RegisterScene("MainMenu", [] {
                              GameObject::Create("before")->AddComponent<Recorder>();
                              Ref<GameObject> missing;
                              missing->SetActive(false);  // logs and ends the builder here
                              GameObject::Create("after")->AddComponent<Recorder>();
                            });
                            ASSERT_TRUE(h.LoadScene("MainMenu"));
                            h.Step(2);
                            EXPECT_EQ(h.activeSceneName(), "MainMenu");
                            // One Update for each of the two frames: the object made before the
                            // failure belongs to a normal, running scene.
                            EXPECT_EQ(Only("Update"), (Lines{"before:Update", "before:Update"}));
                            EXPECT_EQ(h.Find("after"), nullptr);
                            EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 1);  // the empty handle, once
                          }}),
    RowName);

// --- Unload: what handlers of a going scene may do. ---
class Unload : public Base {
 protected:
  void SetUp() override {
    // This override replaces the one in Base, so the journal is cleared only because it is called
    // here.
    Base::SetUp();
    // The counters tell a scene that was really built from one that was only asked for.
    h.RegisterScene("Mode1", [this] { ++mode1Builds; });
    h.RegisterScene("RivexGamePlay", [this] { ++gamePlayBuilds; });
  }
  int mode1Builds = 0;
  int gamePlayBuilds = 0;
};

struct UnloadRow {
  const char* name;
  // The hooks set here capture the Recorder by reference, which holds because they are members of
  // that same Recorder and go with it.
  std::function<void(Recorder&)> arm;  // on the one object of the scene that goes
  std::function<void(Harness&, int mode1Builds, int gamePlayBuilds)> check;
};

class UnloadHandlers : public Unload, public ::testing::WithParamInterface<UnloadRow> {};

TEST_P(UnloadHandlers, LeaveTheEngineSound) {
  Recorder* menu = nullptr;
  h.RegisterScene("MainMenu", [&] { menu = GameObject::Create("menu")->AddComponent<Recorder>(); });
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  // The hooks are armed after the first load, so it is the unload caused by the next load that
  // sets them off.
  GetParam().arm(*menu);
  ASSERT_TRUE(h.LoadScene("RivexGamePlay"));
  // Several frames are run so that a leftover sequence or a second, delayed load would have time
  // to show. The menu pointer is dead by now, and the check gets only the harness and the
  // counters.
  h.Step(3);
  GetParam().check(h, mode1Builds, gamePlayBuilds);
}

// Never finishes by itself, so a running count of 0 afterwards means that the engine refused or
// ended it.
Coroutine Forever() {
  for (;;) co_await NextFrame{};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnloadHandlers,
    ::testing::Values(UnloadRow{"SequenceStartedInOnDisable",
                                [](Recorder& r) { r.onDisable = [&r] { r.StartCoroutine(Forever()); }; },
                                [](Harness& h, int, int) {
                                  EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);
                                  EXPECT_TRUE(h.log().HasFragment("being destroyed"));
                                }},
                      UnloadRow{"SequenceStartedInOnDestroy",
                                [](Recorder& r) { r.onDestroy = [&r] { r.StartCoroutine(Forever()); }; },
                                [](Harness& h, int, int) {
                                  EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);
                                  EXPECT_TRUE(h.log().HasFragment("being destroyed"));
                                }},
                      UnloadRow{"LoadRequestedDuringUnloadReplacesTheSceneBeingLoaded",
                                [](Recorder& r) { r.onDestroy = [] { SceneManager::LoadScene("Mode1"); }; },
                                [](Harness& h, int mode1Builds, int gamePlayBuilds) {
                                  // The going scene's OnDestroy asks for Mode1 while RivexGamePlay
                                  // is being loaded. The later request wins, and the builder of
                                  // RivexGamePlay is not run at all.
                                  EXPECT_EQ(h.activeSceneName(), "Mode1");
                                  EXPECT_EQ(mode1Builds, 1);  // and no second load a frame later
                                  EXPECT_EQ(gamePlayBuilds, 0);
                                }},
                      UnloadRow{"ChildCreatedUnderTheGoingObject",
                                [](Recorder& r) {
                                  r.onDestroy = [&r] {
                                    GameObject::Create("late", &r.transform())->AddComponent<Recorder>();
                                  };
                                },
                                [](Harness& h, int, int) {
                                  // Inactive objects are searched as well, so the late child
                                  // cannot have survived merely switched off.
                                  EXPECT_EQ(h.FindIncludingInactive("late"), nullptr);
                                  EXPECT_EQ(Only("OnDestroy"), (Lines{"menu:OnDestroy", "late:OnDestroy"}));
                                }}),
    [](const ::testing::TestParamInfo<UnloadRow>& i) { return std::string(i.param.name); });

}  // namespace
