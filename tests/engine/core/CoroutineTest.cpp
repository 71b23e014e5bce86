/*
 * Steps a Harness through frames of 0.1 s and checks in which frame a coroutine or delayed call
 * goes on, and what ends it. Tests start a sequence on a Runner, step a known number of frames,
 * then read the Runner's counter and recorded frame numbers. Timing cases cover scaled, realtime,
 * predicate, end-of-frame and fixed-step waits. Lifetime cases cover disabling, deactivating,
 * destroying, stopping and throwing, often with the scheduler's running count as proof that
 * nothing is left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// Runs the sequences the tests hand it and counts what they reached.
class Runner : public Behaviour {
 public:
  int reached = 0;
  std::vector<uint64_t> frames;

  Coroutine Waits(std::function<Coroutine(Runner&)> body) { return body(*this); }
  // Invoke and its relatives find the callback by this string. Each call records its frame, so the
  // tests can check both how often and when it ran.
  void Awake() override {
    RegisterInvokable("Ping", [this] { frames.push_back(Time::frameCount()); });
  }
};

class Sequences : public ::testing::Test {
 protected:
  Sequences() : h(MakeOptions()) {}
  static HarnessOptions MakeOptions() {
    HarnessOptions o;
    o.frameTime = 0.1;  // ten frames a second keeps the arithmetic readable
    return o;
  }
  Runner* Make(const char* name = "runner") { return GameObject::Create(name)->AddComponent<Runner>(); }
  Harness h;
};

// `reached` is 1 while the wait is pending and 2 once it is over. The coroutine holds `r` by
// reference, so the Runner has to outlive the sequence.
Coroutine CountAfter(Runner& r, float seconds, bool realtime) {
  ++r.reached;
  if (realtime) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  r.frames.push_back(Time::frameCount());
  ++r.reached;
}

TEST_F(Sequences, BodyRunsAtOnceUpToItsFirstWait) {
  Runner* r = Make();
  // No frame is stepped here, so the count can come only from StartCoroutine running the body up
  // to its first wait.
  r->StartCoroutine(CountAfter(*r, 1, false));
  EXPECT_EQ(r->reached, 1);
}

TEST_F(Sequences, ScaledWaitResumesOnTheFirstFrameItElapsed) {
  Runner* r = Make();
  h.Step();  // frame 1
  r->StartCoroutine(CountAfter(*r, 0.5f, false));
  // The wait starts at 0.1 s and is due at 0.6 s. Four steps reach frame 5 at 0.5 s, one frame too
  // early.
  h.Step(4);
  EXPECT_EQ(r->reached, 1);
  h.Step();  // frame 6: 0.5 s after frame 1
  EXPECT_EQ(r->reached, 2);
  EXPECT_EQ(r->frames, std::vector<uint64_t>{6});
}

TEST_F(Sequences, ZeroWaitResumesNextFrame) {
  Runner* r = Make();
  h.Step();
  r->StartCoroutine(CountAfter(*r, 0, false));
  EXPECT_EQ(r->reached, 1);
  h.Step();
  EXPECT_EQ(r->frames, std::vector<uint64_t>{2});
}

struct FreezeCase {
  bool realtime;
  int reachedAfterFreeze;
};

class Freeze : public Sequences, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freeze, ScaledWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot) {
  Runner* r = Make();
  h.SetTimeScale(0);
  r->StartCoroutine(CountAfter(*r, 1, GetParam().realtime));
  // Three seconds pass at scale 0. That is enough for the realtime wait of one second, while the
  // scaled wait has not moved.
  h.StepSeconds(3);
  EXPECT_EQ(r->reached, GetParam().reachedAfterFreeze);
  h.SetTimeScale(1);
  // Slightly more than the whole second the scaled wait still needs. The realtime case has already
  // finished, so its count stays at 2.
  h.StepSeconds(1.05);
  EXPECT_EQ(r->reached, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, Freeze, ::testing::Values(FreezeCase{false, 1}, FreezeCase{true, 2}));

// Adds one per frame and never returns, so it runs until something outside ends it.
Coroutine Forever(Runner& r) {
  for (;;) {
    co_await NextFrame{};
    ++r.reached;
  }
}

TEST_F(Sequences, EndWithTheObjectNotWithTheComponent) {
  Runner* r = Make();
  r->StartCoroutine(Forever(*r));
  h.Step(2);
  EXPECT_EQ(r->reached, 2);

  r->SetEnabled(false);  // a disabled component keeps its sequences
  h.Step(2);
  EXPECT_EQ(r->reached, 4);

  r->gameObject().SetActive(false);  // a deactivated object loses them for good
  h.Step(2);
  r->gameObject().SetActive(true);
  h.Step(2);
  // The count stays at 4 after reactivation: the sequence was dropped, not paused.
  EXPECT_EQ(r->reached, 4);
  EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);
}

TEST_F(Sequences, DestroyEndsSequencesAndCannotStartOnInactiveObject) {
  Runner* r = Make();
  r->StartCoroutine(Forever(*r));
  Destroy(&r->gameObject());
  h.Step(3);
  EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);

  Runner* off = Make("off");
  off->gameObject().SetActive(false);
  // Starting on an inactive object gives back a handle that tests false and logs the reason.
  EXPECT_FALSE(off->StartCoroutine(Forever(*off)));
  EXPECT_TRUE(h.log().HasFragment("inactive"));
}

TEST_F(Sequences, StopAllActsOnOneBehaviourStopOnOneHandle) {
  Runner* a = Make("a");
  Runner* b = Make("b");
  CoroutineHandle a1 = a->StartCoroutine(Forever(*a));
  a->StartCoroutine(Forever(*a));
  b->StartCoroutine(Forever(*b));
  h.Step();
  a->StopCoroutine(a1);
  h.Step();
  EXPECT_EQ(a->reached, 3);  // 2 + 1
  a->StopAllCoroutines();
  h.Step();
  EXPECT_EQ(a->reached, 3);
  // `b` was stepped three times with one sequence, so neither way of stopping on `a` touched it.
  EXPECT_EQ(b->reached, 3);
}

Coroutine HideSelfThenWait(Runner& r, bool destroy) {
  if (destroy) {
    Destroy(&r.gameObject());
  } else {
    r.gameObject().SetActive(false);
  }
  ++r.reached;  // the current step finishes
  co_await NextFrame{};
  ++r.reached;  // never reached
}

TEST_F(Sequences, SequenceThatHidesOrDestroysItsObjectFinishesItsStep) {
  for (bool destroy : {false, true}) {
    Runner* r = Make();
    int* reached = &r->reached;
    r->StartCoroutine(HideSelfThenWait(*r, destroy));
    // The runner is still read here after Destroy, which relies on the object staying alive until
    // a frame is stepped.
    EXPECT_EQ(*reached, 1);
    if (!destroy) {
      h.Step(2);
      EXPECT_EQ(r->reached, 1);
    } else {
      // Once stepped, the destroyed runner must not be read again, so this branch leaves the proof
      // to the scheduler's count below.
      h.Step(2);
    }
    EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);
  }
}

Coroutine Nested(Runner& r) {
  co_await r.StartCoroutine(CountAfter(r, 0.3f, false));
  // The added 100 tells the outer sequence's entry from the inner one's: frame 3 is stored as 103.
  r.frames.push_back(100 + Time::frameCount());
}

TEST_F(Sequences, AwaitingAnotherSequenceWaitsForItsEnd) {
  Runner* r = Make();
  r->StartCoroutine(Nested(*r));
  h.Step(5);
  ASSERT_EQ(r->frames.size(), 2u);
  EXPECT_EQ(r->frames[0], 3u);
  EXPECT_EQ(r->frames[1], 103u);  // the same frame the inner one ended
}

// `flag` is held by reference across frames, so the caller's variable must live as long as the
// sequence.
Coroutine UntilFlag(Runner& r, const bool& flag) {
  co_await WaitUntil{[&] { return flag; }};
  ++r.reached;
  co_await EndOfFrame{};
  ++r.reached;
  co_await FixedStep{};
  ++r.reached;
}

TEST_F(Sequences, PredicateEndOfFrameAndFixedStepWaits) {
  Runner* r = Make();
  bool flag = false;
  r->StartCoroutine(UntilFlag(*r, flag));
  h.Step(3);
  EXPECT_EQ(r->reached, 0);
  flag = true;
  h.Step();
  EXPECT_EQ(r->reached, 2);  // predicate after Update, end of frame after drawing
  // The fixed step of the previous frame had already passed when the wait began after drawing, so
  // it takes another frame to reach 3.
  h.Step();
  EXPECT_EQ(r->reached, 3);
}

TEST_F(Sequences, DelayedCallsByName) {
  Runner* r = Make();
  h.Step();  // frame 1, t = 0.1
  r->Invoke("Ping", 0.3f);
  r->Invoke("NoSuchMethod", 0.1f);  // does nothing
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // Due at 0.1 + 0.3 = 0.4 s, which is frame 4.
  h.Step(3);
  EXPECT_EQ(r->frames, std::vector<uint64_t>{4});
  EXPECT_FALSE(r->IsInvoking());

  r->Invoke("Ping", 0.1f);
  h.SetTimeScale(0);
  h.Step(20);
  EXPECT_EQ(r->frames.size(), 1u);  // frozen with the game
  h.SetTimeScale(1);
  // Cancelled before scaled time moves again, so the pending call never becomes due in the five
  // frames that follow.
  r->CancelInvoke("Ping");
  h.Step(5);
  EXPECT_EQ(r->frames.size(), 1u);

  r->InvokeRepeating("Ping", 0, 0.2f);
  h.Step(5);
  // 0.2 s is two frames, so five steps give three calls, added to the one already recorded.
  EXPECT_EQ(r->frames.size(), 4u);  // frames 1, 3, 5 after the start
  r->CancelInvoke();
  EXPECT_FALSE(r->IsInvoking());
  EXPECT_EQ(h.log().CountLevel(LogLevel::Error), 0);
}

TEST_F(Sequences, ErrorInsideSequenceIsLoggedAndEndsIt) {
  Runner* r = Make();
  // The runner is passed as a parameter, not captured: parameters are kept in the coroutine's own
  // frame, captures only in the lambda object.
  auto boom = [](Runner& rr) -> Coroutine {
    co_await NextFrame{};
    ++rr.reached;
    throw std::runtime_error("sequence blew up");
  };
  r->StartCoroutine(boom(*r));
  h.Step(3);
  EXPECT_EQ(r->reached, 1);
  EXPECT_TRUE(h.log().HasFragment("sequence blew up"));
  EXPECT_EQ(h.engine().scheduler().runningCount(), 0u);
}

}  // namespace
