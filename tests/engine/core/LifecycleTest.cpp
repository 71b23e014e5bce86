/*
 * Checks when the engine calls behaviour hooks and in which order, from waking and starting
 * through the frame phases to disabling and destroying. Objects carry a recording behaviour that
 * appends "object:Hook" lines to one shared journal; a test drives the harness through scene loads
 * and frame steps, then compares the journal with an exact list. The journal outlives a single
 * test, so the fixture empties it first, and tests clear it again midway to look at one frame or
 * one action alone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/harness/Harness.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Only;
using testing_support::Quiet;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Harness h;
};

// A null parent makes a root object. The parent link is passed to Create, so it is in place before
// the Recorder is attached.
GameObject* MakeChild(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  go->AddComponent<Recorder>();
  return go;
}

TEST_F(Lifecycle, SceneLoadAwakensParentsFirstThenStartsBeforeFirstUpdate) {
  h.RegisterScene("MainMenu", [] {
    GameObject* root = MakeChild("root", nullptr);
    MakeChild("child", root);
    // Fields set by the builder are visible in Awake: nothing wakes before the build ends.
    EXPECT_TRUE(Journal().empty());
  });
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  EXPECT_EQ(Journal(), (Lines{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
  Journal().clear();
  h.Step();
  EXPECT_EQ(Journal(), (Lines{"root:Start", "child:Start", "root:Update", "child:Update", "root:LateUpdate",
                              "child:LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateDuringUpdateAwakensAtOnceAndStartsNextFrame) {
  h.RegisterTemplate("Menus/Panel", [] { return MakeChild("panel", nullptr); });
  GameObject* spawner = MakeChild("spawner", nullptr);
  bool spawned = false;
  spawner->GetComponent<Recorder>()->onUpdate = [&] {
    if (!spawned) {
      spawned = true;
      // Instantiate wakes the clone before it returns, so its Awake and OnEnable lines fall
      // between the spawner's Update and LateUpdate. The clone gets no LateUpdate in this frame,
      // because it has not started yet.
      Instantiate(Resources::Load("Menus/Panel"));
    }
  };
  h.Step();
  // The clone is named after the template, not after what its builder called the root.
  EXPECT_EQ(Journal(), (Lines{"spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update",
                              "Panel(Clone):Awake", "Panel(Clone):OnEnable", "spawner:LateUpdate"}));
  Journal().clear();
  h.Step();
  EXPECT_EQ(Only("Start"), Lines{"Panel(Clone):Start"});
  EXPECT_EQ(Only("Update"), (Lines{"spawner:Update", "Panel(Clone):Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  h.RegisterScene("MainMenu", [&] {
    parent = MakeChild("parent", nullptr);
    child = MakeChild("child", parent);
    parent->SetActive(false);
  });
  h.LoadScene("MainMenu");
  h.Step(2);
  // The child was never switched off itself. Its inactive parent alone keeps it from waking, and
  // that is why one SetActive on the parent wakes both below.
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));

  // Deactivating a parent disables the child too, without a second Awake on return.
  Journal().clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"parent:OnDisable", "child:OnDisable", "parent:OnEnable", "child:OnEnable"}));
}

TEST_F(Lifecycle, ChildDeactivatedOnItsOwnStaysOffWhenParentReturns) {
  GameObject* parent = MakeChild("parent", nullptr);
  GameObject* child = MakeChild("child", parent);
  child->SetActive(false);
  parent->SetActive(false);
  // Drops the lines from waking and from switching off, so that what remains comes from the
  // parent's return alone.
  Journal().clear();
  parent->SetActive(true);
  EXPECT_EQ(Journal(), Lines{"parent:OnEnable"});
  // An object counts as active in the hierarchy when its own flag and those of its ancestors are
  // set; the child's own flag is still off.
  EXPECT_FALSE(child->activeInHierarchy());
}

struct OffCase {
  const char* name;
  std::function<void(GameObject*, Recorder*)> act;
  Lines expected;  // journal right after the action and one frame
  // When false, the test leaves go alone: in the "destroyed" case the object is gone after the
  // step and the pointer must not be followed.
  bool objectActive;
};

class SwitchingOff : public Lifecycle, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchingOff, ComponentDisabledObjectDeactivatedOrDestroyed) {
  GameObject* go = MakeChild("it", nullptr);
  auto* r = go->GetComponent<Recorder>();
  // Gets Awake, OnEnable, Start and a first Update out of the way, so the cleared journal shows
  // just the effect of the action.
  h.Step();
  Journal().clear();
  GetParam().act(go, r);
  h.Step();
  EXPECT_EQ(Journal(), GetParam().expected);
  if (GetParam().objectActive) {
    EXPECT_TRUE(go->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchingOff,
    ::testing::Values(OffCase{"disabled", [](GameObject*, Recorder* r) { r->SetEnabled(false); },
                              Lines{"it:OnDisable"}, true},
                      OffCase{"deactivated", [](GameObject* go, Recorder*) { go->SetActive(false); },
                              Lines{"it:OnDisable"}, false},
                      // Destroy is deferred: this frame still updates it, then it goes after LateUpdate.
                      OffCase{"destroyed", [](GameObject* go, Recorder*) { Destroy(go); },
                              Lines{"it:Update", "it:LateUpdate", "it:OnDisable", "it:OnDestroy"}, false},
                      OffCase{"componentDestroyed", [](GameObject*, Recorder* r) { Destroy(r); },
                              Lines{"it:Update", "it:LateUpdate", "it:OnDisable", "it:OnDestroy"}, true}),
    [](const ::testing::TestParamInfo<OffCase>& i) { return std::string(i.param.name); });

TEST_F(Lifecycle, DisabledComponentStillAwakesButNeverStartsUntilEnabled) {
  GameObject* go = nullptr;
  h.RegisterScene("MainMenu", [&] {
    go = GameObject::Create("it");
    // Disabled while the scene is still being built, before anything wakes, so OnEnable is not
    // called on load. Awake follows the object's active state and still comes; OnEnable and Start
    // wait for the component to be enabled.
    go->AddComponent<Recorder>()->SetEnabled(false);
  });
  h.LoadScene("MainMenu");
  h.Step(2);
  EXPECT_EQ(Journal(), Lines{"it:Awake"});
  Journal().clear();
  go->GetComponent<Recorder>()->SetEnabled(true);
  h.Step();
  EXPECT_EQ(Journal(), (Lines{"it:OnEnable", "it:Start", "it:Update", "it:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyFromInsideUpdateOfAnotherKeepsTheWalkIntact) {
  GameObject* a = MakeChild("a", nullptr);
  GameObject* b = MakeChild("b", nullptr);
  GameObject* c = MakeChild("c", nullptr);
  h.Step();
  // The hook of a runs first, as a was created first, and changes the set being walked in three
  // ways: b is marked and still gets this frame's Update, c is gone before its turn, and "late"
  // joins too late to update before the next frame.
  a->GetComponent<Recorder>()->onUpdate = [&] {
    Destroy(b);
    DestroyImmediate(c);  // the engine's own tool, but the walk must survive it too
    GameObject::Create("late")->AddComponent<Recorder>();
  };
  Journal().clear();
  h.Step();
  EXPECT_EQ(Only("Update"), (Lines{"a:Update", "b:Update"}));
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_EQ(GameObject::Find("c"), nullptr);
  // By now b and c point at destroyed objects, so the hook has to go before the next frame would
  // pass them to the destroy calls again.
  a->GetComponent<Recorder>()->onUpdate = nullptr;
  Journal().clear();
  h.Step();
  EXPECT_EQ(Only("Update"), (Lines{"a:Update", "late:Update"}));
}

TEST_F(Lifecycle, BehavioursWithoutPhaseHooksStayOutOfTheFrame) {
  GameObject* go = GameObject::Create("quiet");
  go->AddComponent<Quiet>();
  // Quiet overrides no per-frame hook, so its mask is 0. Recorder overrides Update and LateUpdate
  // but not FixedUpdate, which gives exactly those two bits.
  EXPECT_EQ(go->GetComponent<Quiet>()->phaseMask(), 0u);
  EXPECT_EQ(go->AddComponent<Recorder>()->phaseMask(), kPhaseUpdate | kPhaseLateUpdate);
  h.Step();
  // Both components sit on the same object and log its name, so one line comes from Quiet and the
  // other from Recorder. An empty phase mask does not cost a behaviour its Start.
  EXPECT_EQ(Only("Start"), (Lines{"quiet:Start", "quiet:Start"}));
}

struct First : Recorder {};
struct Second : Recorder {};

TEST_F(Lifecycle, ExecutionOrderTableBeatsCreationOrder) {
  // The table is keyed by exact type, and lower numbers run earlier. Second at -10 moves ahead,
  // while First and the plain Recorder have no entry and keep their creation order.
  h.engine().SetExecutionOrder(typeid(Second), -10);
  GameObject::Create("first")->AddComponent<First>();
  GameObject::Create("second")->AddComponent<Second>();
  GameObject::Create("third")->AddComponent<Recorder>();
  h.Step();
  EXPECT_EQ(Only("Update"), (Lines{"second:Update", "first:Update", "third:Update"}));
}

TEST_F(Lifecycle, ErrorInOneCallbackIsLoggedAndTheFrameGoesOn) {
  GameObject* a = MakeChild("a", nullptr);
  MakeChild("b", nullptr);
  a->GetComponent<Recorder>()->onUpdate = [] { throw std::runtime_error("boom"); };
  h.Step();
  EXPECT_TRUE(h.log().HasFragment("boom"));
  // The line of a is present although its hook throws, because Recorder writes to the journal
  // before it calls the hook.
  EXPECT_EQ(Only("Update"), (Lines{"a:Update", "b:Update"}));
}

TEST_F(Lifecycle, FocusReachesListeningBehaviours) {
  struct Focus : Behaviour {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
  };
  auto* f = GameObject::Create("f")->AddComponent<Focus>();
  // No frame is stepped here: the focus change reaches the behaviour inside the call itself.
  h.engine().SendApplicationFocus(false);
  h.engine().SendApplicationFocus(true);
  EXPECT_EQ(f->seen, (std::vector<bool>{false, true}));
}

}  // namespace
