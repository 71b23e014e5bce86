// Where in the frame things happen, as one journal per case: hooks write "object:Hook", a marker
// system writes "frame N" when input is polled, "draw" when drawing and "end" when the frame is over.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Supplies the fixed points of the journal. Hook lines are judged by where they fall between
// these, for example before or after "draw".
struct Marker : EngineSystem {
  void OnInput() override { Journal().push_back("frame " + std::to_string(Time::frameCount())); }
  void OnDraw() override { Journal().push_back("draw"); }
  void OnFrameEnd() override { Journal().push_back("end"); }
};

// A Recorder that also journals FixedUpdate. The line is written before the callback runs, so
// whatever the callback creates is journaled after it.
class Fixed : public Recorder {
 public:
  std::function<void()> onFixedUpdate;
  void FixedUpdate() override {
    Journal().push_back(name() + ":FixedUpdate");
    if (onFixedUpdate) onFixedUpdate();
  }
};

void Note(const std::string& line) { Journal().push_back(line); }

// Runs `f` once, the first time the returned callback is called.
std::function<void()> Once(std::function<void()> f) {
  // `done` is set before the call, so `f` does not run a second time even if it triggers the
  // callback again. The flag lives inside the closure, so a copy of the returned function carries
  // its own.
  return [f = std::move(f), done = false]() mutable {
    if (!done) {
      done = true;
      f();
    }
  };
}

// `body` is gone once this returns, while the coroutine may still be suspended. A coroutine lambda
// reads its captures from the lambda object, so pass only lambdas without captures, as the cases
// below do.
Coroutine Waits(std::function<Coroutine()> body) { return body(); }

Recorder* Spawn(const char* name) { return GameObject::Create(name)->AddComponent<Recorder>(); }

struct OrderCase {
  const char* name;
  std::function<void(Harness&)> setup;  // runs after one warm-up frame, before the journal starts
  int frames;
  Lines expected;
};

class FrameOrder : public ::testing::TestWithParam<OrderCase> {
 protected:
  static HarnessOptions Options() {
    HarnessOptions o;
    o.frameTime = 0.02;  // one fixed step per frame
    return o;
  }
  Harness h{Options()};
};

// The warm-up step is frame 1, so each expected journal opens with "frame 2". The marker has to be
// added before stepping, and the whole journal must match line for line, so an extra hook call
// fails a case as surely as a missing one.
TEST_P(FrameOrder, Journal) {
  h.engine().AddOwnedSystem(std::make_unique<Marker>());
  h.Step();
  GetParam().setup(h);
  // Drops the lines the setup wrote, such as Awake and OnEnable of the objects it spawned. Their
  // Start has not run yet, which is why it still shows up in the expected lines.
  Journal().clear();
  h.Step(GetParam().frames);
  EXPECT_EQ(Journal(), GetParam().expected);
}

// Only the pointer is kept across the wait, so `what` must outlive it; the callers pass string
// literals.
Coroutine NextFrameThenNote(const char* what) {
  co_await NextFrame{};
  Note(what);
}

Coroutine EndOfFrameThenNote() {
  co_await EndOfFrame{};
  Note("endOfFrame");
}

// Taken together the rows fix the order inside a frame: input, Start, FixedUpdate, Update, resumed
// sequences, LateUpdate, destruction, drawing, end-of-frame waits, frame end. Moving a phase in
// the engine shows up here as a changed journal.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOrder,
    ::testing::Values(
        OrderCase{"SequencesResumeAfterUpdateBeforeLateUpdate",
                  [](Harness&) {
                    Recorder* r = Spawn("r");
                    // Started between frames, so the next frame is frame 2 and the sequence goes
                    // on there, after Update.
                    r->StartCoroutine(NextFrameThenNote("resumed"));
                  },
                  1,
                  {"frame 2", "r:Start", "r:Update", "resumed", "r:LateUpdate", "draw", "end"}},
        OrderCase{"EndOfFrameWaitsRunAfterDraw",
                  [](Harness&) {
                    Recorder* r = Spawn("r");
                    // Started during Update, the wait ends in the same frame, once drawing is
                    // done.
                    r->onUpdate = Once([r] { r->StartCoroutine(EndOfFrameThenNote()); });
                  },
                  1,
                  {"frame 2", "r:Start", "r:Update", "r:LateUpdate", "draw", "endOfFrame", "end"}},
        OrderCase{
            "DestroysHappenBeforeDraw",
            [](Harness&) {
              Recorder* r = Spawn("r");
              // Destroy only schedules the removal: LateUpdate still runs on the object, and
              // OnDisable and OnDestroy follow before drawing.
              r->onUpdate = [r] { Destroy(&r->gameObject()); };
            },
            1,
            {"frame 2", "r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy", "draw", "end"}},
        OrderCase{"NextFrameStartedInUpdateResumesNextFrame",
                  [](Harness&) {
                    Recorder* r = Spawn("r");
                    // The sequence step of frame 2 is still to come when this starts, yet
                    // NextFrame must not end there. It resumes after the Update of frame 3.
                    // Without Once, frame 3 would start a second sequence.
                    r->onUpdate = Once([r] { r->StartCoroutine(NextFrameThenNote("resumed")); });
                  },
                  2,
                  {"frame 2", "r:Start", "r:Update", "r:LateUpdate", "draw", "end", "frame 3", "r:Update",
                   "resumed", "r:LateUpdate", "draw", "end"}},
        OrderCase{"WaitUntilIsFirstCheckedTheNextFrame",
                  [](Harness&) {
                    Recorder* r = Spawn("r");
                    // The predicate is true from the start. If it were checked at once, "checked"
                    // and "resumed" would be wiped with the setup's lines and the row would fail.
                    r->StartCoroutine(Waits([]() -> Coroutine {
                      co_await WaitUntil{[] {
                        Note("checked");
                        return true;
                      }};
                      Note("resumed");
                    }));
                  },
                  1,
                  {"frame 2", "r:Start", "r:Update", "checked", "resumed", "r:LateUpdate", "draw", "end"}},
        // Creation from each phase: Awake at once, Start before the first Update that can follow.
        OrderCase{"CreatedInStartStartsInTheSameStartPass",
                  [](Harness&) {
                    Recorder* r = Spawn("r");
                    // The Start pass also picks up objects created while it runs, so "n" starts
                    // before the first Update and takes part in the whole frame.
                    r->onStart = [] { Spawn("n"); };
                  },
                  1,
                  {"frame 2", "r:Start", "n:Awake", "n:OnEnable", "n:Start", "r:Update", "n:Update",
                   "r:LateUpdate", "n:LateUpdate", "draw", "end"}},
        OrderCase{"CreatedInFixedUpdateStartsNextFrame",
                  [](Harness&) {
                    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
                    // The Start pass of frame 2 is already over, so "n" wakes at once but gets no
                    // Update or LateUpdate until it has started in frame 3.
                    f->onFixedUpdate = Once([] { Spawn("n"); });
                  },
                  2,
                  {"frame 2", "f:Start", "f:FixedUpdate", "n:Awake", "n:OnEnable", "f:Update", "f:LateUpdate",
                   "draw", "end", "frame 3", "n:Start", "f:FixedUpdate", "f:Update", "n:Update",
                   "f:LateUpdate", "n:LateUpdate", "draw", "end"}},
        OrderCase{
            "CreatedInLateUpdateStartsNextFrame",
            [](Harness&) {
              Recorder* r = Spawn("r");
              // "n" is created during the LateUpdate pass, but gets no LateUpdate of its own in
              // this frame because it has not started.
              r->onLateUpdate = Once([] { Spawn("n"); });
            },
            2,
            {"frame 2", "r:Start", "r:Update", "r:LateUpdate", "n:Awake", "n:OnEnable", "draw", "end",
             "frame 3", "n:Start", "r:Update", "n:Update", "r:LateUpdate", "n:LateUpdate", "draw", "end"}},
        OrderCase{
            "CreatedAtEndOfFrameStartsNextFrame",
            [](Harness&) {
              Recorder* r = Spawn("r");
              // The sequence goes on after drawing but before OnFrameEnd, so Awake and OnEnable of
              // "n" fall between "draw" and "end".
              r->StartCoroutine(Waits([]() -> Coroutine {
                co_await EndOfFrame{};
                Spawn("n");
              }));
            },
            2,
            {"frame 2", "r:Start", "r:Update", "r:LateUpdate", "draw", "n:Awake", "n:OnEnable", "end",
             "frame 3", "n:Start", "r:Update", "n:Update", "r:LateUpdate", "n:LateUpdate", "draw", "end"}}),
    [](const ::testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

// --- Clock ---

TEST(FrameClock, DeltaTimeIsCappedBeforeItIsScaled) {
  HarnessOptions o;
  o.frameTime = 1.0;  // a one-second hitch
  Harness h(o);
  struct Case {
    float scale;
    float expected;
  };
  // The one-second frame is cut to a third of a second and then multiplied by the scale. At scale
  // 2 that gives 2/3; scaling first and capping afterwards would give 1/3.
  for (const Case c : {Case{1, 1.0f / 3}, Case{0.5f, 1.0f / 6}, Case{2, 2.0f / 3}, Case{0, 0}}) {
    h.SetTimeScale(c.scale);
    h.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.expected) << c.scale;
    // Unscaled time is neither capped nor scaled, so it shows the full hitch in each case.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  }
}

// --- Awaiting a sequence: the awaiter goes on in the very phase step the awaited one ended. ---

struct AwaitCase {
  const char* name;
  std::function<Coroutine()> inner;
  bool startInUpdate;  // else started between frames
};

class Awaiting : public ::testing::TestWithParam<AwaitCase> {
 protected:
  Harness h;
};

TEST_P(Awaiting, ResumesWhereTheAwaitedOneEnded) {
  h.engine().AddOwnedSystem(std::make_unique<Marker>());
  Recorder* r = Spawn("r");
  // `inner` is taken by value so that the coroutine's frame owns its copy, and the lambda has no
  // captures that a suspended coroutine could outlive.
  auto outer = [](Recorder& rr, std::function<Coroutine()> inner) -> Coroutine {
    co_await rr.StartCoroutine(inner());
    Note("outer");
  };
  // Captures copies, since in the Update cases it runs later, from inside the first stepped frame.
  auto start = [r, inner = GetParam().inner, outer] { r->StartCoroutine(outer(*r, inner)); };
  if (GetParam().startInUpdate) {
    r->onUpdate = Once(start);
  } else {
    start();
  }
  // Must be enough frames for each inner sequence to finish. If one did not, "inner" would be
  // missing and the first assertion below would stop the test.
  h.Step(8);
  // "outer" follows "inner" directly, whatever the phase the inner one ended in.
  const auto& j = Journal();
  const auto it = std::find(j.begin(), j.end(), "inner");
  ASSERT_NE(it, j.end());
  // Guards the dereference that follows, in case "inner" is the last line of the journal.
  ASSERT_NE(it + 1, j.end());
  // Other hooks and markers write to the same journal, so a resume put off to a later phase or
  // frame would leave their lines in between.
  EXPECT_EQ(*(it + 1), "outer");
}

Coroutine TwoFrames() {
  co_await NextFrame{};
  co_await NextFrame{};
  Note("inner");
}
Coroutine OneFrame() {
  co_await NextFrame{};
  Note("inner");
}
// Ends by elapsed time, not by a frame count, so the frame it ends in depends on the frame time.
Coroutine Seconds() {
  co_await WaitForSeconds{0.05f};
  Note("inner");
}
// Ends after drawing, outside the usual sequence step, so the awaiter has to be resumed from the
// end-of-frame phase.
Coroutine FrameThenEnd() {
  co_await NextFrame{};
  co_await EndOfFrame{};
  Note("inner");
}
// Ends in the fixed step, which comes before Update in a frame; the awaiter must go on there and
// not wait for the later sequence step.
Coroutine FrameThenFixed() {
  co_await NextFrame{};
  co_await FixedStep{};
  Note("inner");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Awaiting,
    ::testing::Values(AwaitCase{"TwoFrames", TwoFrames, false},
                      AwaitCase{"TwoFramesFromUpdate", TwoFrames, true},
                      AwaitCase{"OneFrame", OneFrame, false}, AwaitCase{"OneFrameFromUpdate", OneFrame, true},
                      AwaitCase{"Seconds", Seconds, false}, AwaitCase{"SecondsFromUpdate", Seconds, true},
                      AwaitCase{"EndOfFrame", FrameThenEnd, true},
                      AwaitCase{"FixedStep", FrameThenFixed, true}),
    [](const ::testing::TestParamInfo<AwaitCase>& i) { return std::string(i.param.name); });

// --- Typed system lookup ---

struct Mixer : EngineSystem {};
// Derives from Mixer so that one system can be found under two types.
struct LoudMixer : Mixer {};
struct Other : EngineSystem {};

TEST(SystemLookup, ByOwnTypeByBaseTypeAndAfterRemoval) {
  Harness h;
  Engine& e = h.engine();
  EXPECT_EQ(e.FindSystem<Mixer>(), nullptr);  // a miss is remembered only until systems change
  auto* loud = e.AddOwnedSystem(std::make_unique<LoudMixer>());
  auto* other = e.AddOwnedSystem(std::make_unique<Other>());
  EXPECT_EQ(e.FindSystem<LoudMixer>(), loud);
  // The earlier miss for this same type must have been forgotten when the system was added.
  EXPECT_EQ(e.FindSystem<Mixer>(), loud);
  EXPECT_EQ(e.FindSystem<Other>(), other);
  // The engine owns the system, so `loud` must not be dereferenced after this. Both types it was
  // found under have to miss now, while the unrelated system stays.
  e.RemoveSystem(loud);
  EXPECT_EQ(e.FindSystem<Mixer>(), nullptr);
  EXPECT_EQ(e.FindSystem<LoudMixer>(), nullptr);
  EXPECT_EQ(e.FindSystem<Other>(), other);
}

}  // namespace
