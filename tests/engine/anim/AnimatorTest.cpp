/*
 * Checks the animator's state machine frame by frame: state time, requested and conditional
 * transitions, triggers, logged mistakes, the IK pass and switching off. A test spawns an
 * animator, sets parameters or asks for a state, steps the harness and reads the state info. Play
 * and CrossFade are taken up in the next animation pass, which puts a requested time in place
 * without advancing it, so expected times count the frames after that one. Tests that spawn an
 * animator per case destroy it afterwards; the harness and its time scale carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace anim_test;

namespace {

// Frame length the expected times are computed with: 60 steps make one second, and 12 make 0.2 s.
constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { AnimatorSystem::Install(h.engine()); }
  Harness h;
};

TEST_F(AnimatorTest, NormalizedTimeRunsOnPastOne) {
  auto timing = std::make_shared<AnimatorController>();
  AnimatorLayerDef& base = timing->AddLayer("Base");
  base.AddState("Loop", 0.5f, true);
  base.AddState("Once", 0.5f, false);
  base.AddState("Slow", 1.0f, true, 0.5f);
  struct Case {
    const char* state;
    float timeScale;
    float animatorSpeed;
    AnimatorUpdateMode mode;
    float expected;  // after one second of real time
  };
  // Normalized time is time times speed over length, neither clamped nor wrapped: one second of
  // the 0.5 s states gives 2.0 with or without looping, and Slow covers half of its 1 s at speed
  // 0.5. Time scale and animator speed multiply in; UnscaledTime leaves out the time scale.
  const Case cases[] = {
      {"Loop", 1, 1, AnimatorUpdateMode::Normal, 2.0f},
      {"Once", 1, 1, AnimatorUpdateMode::Normal, 2.0f},
      {"Slow", 1, 1, AnimatorUpdateMode::Normal, 0.5f},
      {"Loop", 0.5f, 1, AnimatorUpdateMode::Normal, 1.0f},
      {"Loop", 1, 2, AnimatorUpdateMode::Normal, 4.0f},
      {"Loop", 0, 1, AnimatorUpdateMode::Normal, 0.0f},
      {"Loop", 0, 1, AnimatorUpdateMode::UnscaledTime, 2.0f},
  };
  for (const Case& c : cases) {
    Animator* a = Spawn(timing);
    a->SetSpeed(c.animatorSpeed);
    a->SetUpdateMode(c.mode);
    a->Play(c.state, 0, 0.0f);
    // This frame applies Play and leaves the time at 0. It has to run at time scale 1, because at
    // scale 0 the request would wait; so the case's scale is set after it and undone at the end of
    // the loop.
    h.Step();
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << c.state;
    h.SetTimeScale(c.timeScale);
    h.Step(60);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(c.state));
    EXPECT_TRUE(info.IsName(std::string("Base.") + c.state));
    EXPECT_NEAR(info.normalizedTime, c.expected, 1e-3f) << c.state << " at time scale " << c.timeScale;
    h.SetTimeScale(1);
    Destroy(&a->gameObject());
    h.Step();
  }
}

TEST_F(AnimatorTest, PlayRestartsOrKeepsTheStateTime) {
  Animator* a = Spawn(Character());
  a->SetFloat("Speed", 1.0f);  // keeps Run running
  a->Play("Run", 0, 0.0f);
  h.Step(25);  // 24 frames of time after the one that applied the request
  // 24 frames of 1/60 s are 0.4 s, half of the 0.8 s clip, so ran is 0.5.
  const float ran = 24 * kFrame / 0.8f;
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, ran, 1e-4f);
  a->Play("Run");  // already playing: time runs on
  h.Step();
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, ran + kFrame / 0.8f, 1e-4f);
  a->Play("Run", 0, 0.0f);  // restart
  // Play has only been noted so far; the time still reads about 0.52, half a clip plus one frame.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "takes effect in the animation pass";
  h.Step();
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.8f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, CrossFadeIsInTransitionForItsDurationThenInTheNewState) {
  Animator* a = Spawn(Character());
  h.Step(10);
  a->CrossFade("Drive", 0.3f);
  h.Step();
  ASSERT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(Current(*a), "Idle");
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Drive"));
  EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);

  h.Step(12);  // 0.2 s into the fade
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.2f / 0.3f, 1e-3f);
  EXPECT_EQ(Current(*a), "Idle");

  // Seat was never set to 1, so Drive's way back to Idle would open on a later frame; the state is
  // read right as the fade ends.
  h.Step(6);  // 0.3 s: done
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(Current(*a), "Drive");
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).name.empty());
  // Drive plays at half speed: 0.3 s of a 1 s clip is 0.15.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-3f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

// A behaviour that asks for the same fade every frame, moving where it lands (a lean scrubbing a
// turn clip), still gets through the fade in its duration and then shows the asked-for point.
TEST_F(AnimatorTest, AFadeAskedForEveryFrameStillCompletes) {
  Animator* a = Spawn(Character());
  h.Step(10);
  // 0.05 s is three frames. If each request began the fade anew, it would never get past its
  // start. Instead it finishes while the calls go on, and from then on they meet Drive as the
  // playing state and only set its time, here 0.5.
  for (float at : {0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f}) {
    a->CrossFade("Drive", 0.05f, 0, at);
    h.Step();
  }
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(Current(*a), "Drive");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeRequestsResolveByTheLastOfTheFrame) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> requests;
    const char* current;
    const char* next;  // "" when not in transition
    float time;        // normalized time of `next`, or of `current` when there is no next
  };
  const Case cases[] = {
      {"the later fade of a frame wins",
       [](Animator& a) {
         a.CrossFade("Run", 0.3f);
         a.CrossFade("Drive", 0.05f, 0, 1.97f);
       },
       "Idle", "Drive", 1.97f},
      {"fading to the playing state only sets its time",
       [](Animator& a) { a.CrossFade("Idle", 0.3f, 0, 0.4f); }, "Idle", "", 0.4f},
      {"fading to the playing state without a time changes nothing",
       [](Animator& a) { a.CrossFade("Idle", 0.3f); }, "Idle", "", 13 * kFrame / 2.0f},
      {"a fade with no duration switches at once", [](Animator& a) { a.CrossFade("Run", 0.0f, 0, 0.25f); },
       "Run", "", 0.25f},
  };
  for (const Case& c : cases) {
    Animator* a = Spawn(Character());
    // The case that changes nothing expects 13 frames, because an animator left to itself advances
    // in its first frame as well: 13 / 60 s of the 2 s Idle is about 0.108.
    h.Step(12);
    c.requests(*a);
    h.Step();
    EXPECT_EQ(Current(*a), c.current) << c.what;
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, c.next) << c.what;
    EXPECT_EQ(a->IsInTransition(0), std::string(c.next) != "") << c.what;
    const AnimatorStateInfo timed =
        *c.next ? a->GetNextAnimatorStateInfo(0) : a->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(timed.normalizedTime, c.time, 1e-4f) << c.what;
    Destroy(&a->gameObject());
    h.Step();
  }
}

TEST_F(AnimatorTest, TransitionsFollowParameterConditionsAndExitTimes) {
  struct Step {
    std::function<void(Animator&)> act;
    double seconds;
    const char* expected;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  auto speed = [](float v) { return [v](Animator& a) { a.SetFloat("Speed", v); }; };
  auto seat = [](int v) { return [v](Animator& a) { a.SetInteger("Seat", v); }; };
  auto airborne = [](bool v) { return [v](Animator& a) { a.SetBool("Airborne", v); }; };
  auto nothing = [](Animator&) {};
  const Case cases[] = {
      {"float above the threshold", {{speed(0.5f), 0.3, "Run"}}},
      {"float below the threshold", {{speed(0.05f), 1.0, "Idle"}}},
      {"float falls back", {{speed(0.5f), 0.3, "Run"}, {speed(0.0f), 0.3, "Idle"}}},
      {"int equals, then differs", {{seat(1), 0.2, "Drive"}, {seat(2), 0.2, "Idle"}}},
      {"int of another value", {{seat(2), 0.5, "Idle"}}},
      {"bool through the any-state",
       {{airborne(true), 0.2, "Fall"}, {nothing, 1.0, "Fall"}, {airborne(false), 0.2, "Idle"}}},
      // Jump lasts 0.5 s and leaves at 0.9 of it (0.45 s); Land then plays its whole 0.4 s.
      {"exit times",
       {{[](Animator& a) { a.SetTrigger("Jump"); }, 0.4, "Jump"},
        {nothing, 0.1, "Jump"},  // fading into Land: still Jump until the fade is over
        {nothing, 0.1, "Land"},
        {nothing, 0.45, "Idle"}}},
  };
  // In the exit time case the fade into Land runs from 0.45 to 0.55 s and Land's clip plays along
  // with it, ending at 0.85; Idle is current from about 0.95. The checks fall at 0.4, 0.5, 0.6 and
  // 1.05 s.
  for (const Case& c : cases) {
    Animator* a = Spawn(Character());
    h.Step();
    double elapsed = 0;
    // Current names the state being left until a fade is over, so the durations have to include
    // it: 0.3 s covers the 0.2 s fade from Idle to Run.
    for (const Step& s : c.steps) {
      s.act(*a);
      h.StepGameSeconds(s.seconds);
      elapsed += s.seconds;
      EXPECT_EQ(Current(*a), s.expected) << c.what << " at " << elapsed << " s";
    }
    Destroy(&a->gameObject());
    h.Step();
  }
}

TEST_F(AnimatorTest, NothingChangesAtGameSpeedZero) {
  Animator* a = Spawn(Character());
  h.Step();
  h.SetTimeScale(0);
  a->SetFloat("Speed", 1.0f);
  // Both wait while time stands still: the Speed that would send Idle to Run, and the Play. When
  // time runs again the Play wins, and its time of exactly 0.5 shows that the frame did not
  // advance it.
  a->Play("Wave", 0, 0.5f);
  h.Step(30);
  EXPECT_EQ(Current(*a), "Idle");
  EXPECT_FALSE(a->IsInTransition(0));
  h.SetTimeScale(1);
  h.Step();
  EXPECT_EQ(Current(*a), "Wave") << "the request waited for time to run";
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForItsPointInTheLoop) {
  struct Case {
    float triggerAt;  // normalized time of Wave (1 s loop) when the trigger is set
    float leavesAt;   // normalized time at which Wave hands over to Idle
  };
  // The exit point of 0.5 is tested against the time within the current loop. At 0.7 the point of
  // this loop is already behind, so Wave leaves at once; 1.2 counts as 0.2 and waits until 1.5.
  const Case cases[] = {{0.2f, 0.5f}, {0.7f, 0.7f}, {1.2f, 1.5f}};
  for (const Case& c : cases) {
    Animator* a = Spawn(Character());
    a->Play("Wave", 0, 0.0f);
    h.Step();
    h.StepUntil([&] { return a->GetCurrentAnimatorStateInfo(0).normalizedTime >= c.triggerAt; });
    a->SetTrigger("Wave");
    float last = 0;
    h.StepUntil([&] {
      if (Current(*a) != "Wave") return true;
      // Keeps the last time read while Wave was still current, which may be a frame or so short of
      // the exit; hence the slack of 1.5 frames.
      last = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
      return false;
    });
    EXPECT_NEAR(last, c.leavesAt, 1.5f * kFrame) << "trigger at " << c.triggerAt;
    Destroy(&a->gameObject());
    h.Step();
  }
}

TEST_F(AnimatorTest, TriggersAreConsumedOnceAndWaitUntilUsed) {
  Animator* a = Spawn(Character());
  h.Step();
  a->SetTrigger("Jump");
  EXPECT_TRUE(a->GetBool("Jump"));
  h.Step();
  EXPECT_EQ(Current(*a), "Jump");
  EXPECT_FALSE(a->GetBool("Jump")) << "the transition used it up";
  // Jump, Land and their fades take about 0.95 s, so 1.2 s is enough to be back in Idle; the
  // further second shows whether the used trigger fires again.
  h.StepGameSeconds(1.2);
  EXPECT_EQ(Current(*a), "Idle");
  h.StepGameSeconds(1.0);
  EXPECT_EQ(Current(*a), "Idle") << "one trigger, one jump";
}

TEST_F(AnimatorTest, TriggerSetWhereNothingUsesItWaitsUntilResetOrUsed) {
  struct Case {
    bool reset;
    const char* afterStopping;
  };
  const Case cases[] = {{false, "Jump"}, {true, "Idle"}};
  for (const Case& c : cases) {
    Animator* a = Spawn(Character());
    a->SetFloat("Speed", 0.5f);
    h.StepGameSeconds(0.3);
    ASSERT_EQ(Current(*a), "Run");
    a->SetTrigger("Jump");  // Run has no use for it
    h.StepGameSeconds(0.5);
    EXPECT_EQ(Current(*a), "Run");
    EXPECT_TRUE(a->GetBool("Jump"));
    if (c.reset) a->ResetTrigger("Jump");
    a->SetFloat("Speed", 0.0f);  // back to Idle, where a trigger jumps
    // Run needs its 0.2 s fade to reach Idle; there a kept trigger switches to Jump without a
    // fade, and 0.1 s into Jump is well before its exit at 0.45 s.
    h.StepGameSeconds(0.3);
    EXPECT_EQ(Current(*a), c.afterStopping) << (c.reset ? "reset" : "kept");
    Destroy(&a->gameObject());
    h.Step();
  }
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
  Animator* a = Spawn(Character());
  a->SetFloat("Speed", 1.0f);
  a->Play("Run", 0, 0.0f);
  h.Step(6);
  const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  struct Case {
    std::function<void(Animator&)> call;
    LogLevel level;
    const char* line;
  };
  const Case cases[] = {
      {[](Animator& x) { x.Play("Moonwalk"); }, LogLevel::Error,
       "Animator on 'Hero': Play: state 'Moonwalk' could not be found"},
      {[](Animator& x) { x.CrossFade("Moonwalk", 0.2f); }, LogLevel::Error,
       "Animator on 'Hero': CrossFade: state 'Moonwalk' could not be found"},
      {[](Animator& x) { x.Play("Run", 1); }, LogLevel::Error,
       "Animator on 'Hero': Play: state 'Run' could not be found in layer 1"},
      {[](Animator& x) { x.CrossFade("Idle", 0.2f, 5); }, LogLevel::Error,
       "Animator on 'Hero': CrossFade: there is no layer 5"},
      {[](Animator& x) { x.SetFloat("Sped", 1); }, LogLevel::Warning,
       "Animator on 'Hero': SetFloat: parameter 'Sped' does not exist"},
      {[](Animator& x) { x.SetBool("Speed", true); }, LogLevel::Warning,
       "Animator on 'Hero': SetBool: parameter 'Speed' is of type float"},
      {[](Animator& x) { x.SetTrigger("Seat"); }, LogLevel::Warning,
       "Animator on 'Hero': SetTrigger: parameter 'Seat' is of type int"},
  };
  // The same animator takes all of the calls, so the checks after the loop see their joint effect.
  for (const Case& c : cases) {
    c.call(*a);
    EXPECT_TRUE(h.log().Has(c.level, c.line)) << c.line << "\n" << h.log().Dump();
  }
  h.Step();
  EXPECT_EQ(Current(*a), "Run");
  // One frame further in Run and no fade: none of the refused calls left a request behind.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before + kFrame / 0.8f, 1e-4f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorTest, ControllerFaultsAreLoggedAndTheRestStillPlays) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Broken";
  c->AddFloat("Speed").AddBool("On");
  AnimatorLayerDef& l = c->AddLayer("Base");
  l.defaultState = "Nowhere";
  l.AddState("A", 0.0f).AddTransition("Missing").If("On");
  // states.back() is A until B is added, so these must stay above it. They may name B before it
  // exists, because names are looked up when an animator gets the controller.
  l.states.back().AddTransition("B").If("Absent");
  l.states.back().AddTransition("B").If("Speed");
  // With neither condition nor exit time it would fire in the first frame if it were taken;
  // staying in A shows that it is left out.
  l.states.back().AddTransition("B");
  l.states.back().AddTransition("B", 0.0f).Greater("Speed", 1);
  l.AddState("B", 1.0f);
  const char* lines[] = {
      "Animator on 'Hero': controller 'Broken': state 'A' has no length; it plays for 1 s",
      "Animator on 'Hero': controller 'Broken': layer 'Base' starts in unknown state 'Nowhere'; it starts in "
      "'A'",
      "Animator on 'Hero': controller 'Broken': transition from 'A' leads to unknown state 'Missing'",
      "Animator on 'Hero': controller 'Broken': transition from 'A' to 'B' tests unknown parameter 'Absent'",
      "Animator on 'Hero': controller 'Broken': transition from 'A' to 'B' tests float parameter 'Speed' in "
      "a way it "
      "cannot be",
      "Animator on 'Hero': controller 'Broken': transition from 'A' to 'B' has neither conditions nor an "
      "exit time",
  };
  Animator* a = Spawn(c);
  // Read before any step: the faults are reported when the controller is set.
  for (const char* line : lines)
    EXPECT_TRUE(h.log().Has(LogLevel::Warning, line)) << line << "\n" << h.log().Dump();
  h.Step(30);
  EXPECT_EQ(Current(*a), "A") << "none of the broken transitions fire";
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 30 * kFrame, 1e-4f);
  a->SetFloat("Speed", 2);
  h.Step();
  EXPECT_EQ(Current(*a), "B") << "the sound one still does";
}

// Records the IK callbacks of its object and pins the left hand to a point.
class HandPinner : public Behaviour {
 public:
  std::vector<int> layers;
  glm::vec3 target{0.3f, 1.2f, 0.5f};
  // Weight and position are set in each callback, since a goal not set in a frame falls back to
  // weight 0.
  void OnAnimatorIK(int layer) override {
    layers.push_back(layer);
    Animator* a = GetComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    a->SetIKPosition(AvatarIKGoal::LeftHand, target);
  }
};

TEST_F(AnimatorTest, IKPassCallsBackForIKLayersOnly) {
  Animator* a = Spawn(Character());
  HandPinner* pinner = a->gameObject().AddComponent<HandPinner>();
  h.Step(3);
  EXPECT_EQ(pinner->layers, (std::vector<int>{1, 1, 1})) << "the Hands layer has the IK pass, Base does not";
  EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
  EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), pinner->target);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.5f);

  pinner->SetEnabled(false);
  h.Step();
  EXPECT_EQ(pinner->layers.size(), 3u);
  EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f) << "goals not set this frame let go";

  pinner->SetEnabled(true);
  a->SetEnabled(false);
  h.Step();
  EXPECT_EQ(pinner->layers.size(), 3u) << "a disabled animator has no IK pass";
}

TEST_F(AnimatorTest, SwitchingOffStartsAfreshUnlessKeptAndTimeStopsMeanwhile) {
  struct Case {
    bool keep;
    const char* stateAfter;
    float speedAfter;
  };
  // Without keeping, coming back starts in the first state with default parameters; with it, state
  // and Speed stay as they were.
  const Case cases[] = {{false, "Idle", 0.0f}, {true, "Run", 0.5f}};
  for (const Case& c : cases) {
    Animator* a = Spawn(Character());
    a->SetKeepStateOnDisable(c.keep);
    a->SetFloat("Speed", 0.5f);
    h.StepGameSeconds(0.5);
    ASSERT_EQ(Current(*a), "Run");
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->gameObject().SetActive(false);
    h.StepGameSeconds(0.5);
    // Holds in both cases: the old state can still be read while off, and the fresh start shows
    // when the object comes back, without a step.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "no time passes while off";
    a->gameObject().SetActive(true);
    EXPECT_EQ(Current(*a), c.stateAfter);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), c.speedAfter);
    Destroy(&a->gameObject());
    h.Step();
  }
}

}  // namespace
