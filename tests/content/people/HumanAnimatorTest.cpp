/*
 * Runs the people's animator controller on a bare object, with no body or skeleton, and reads back
 * which state layer 0 is in. The fixture installs the animator system in the harness engine, then
 * creates the one animator both tests use. One test jumps straight into each clip's state to
 * compare its length and looping with the clip table; the other changes only parameters and lets
 * the transitions find the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/people/HumanAnimator.h"
#include "content/people/HumanClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"

using namespace content::people;

namespace {

class HumanAnimatorTest : public ::testing::Test {
 protected:
  // The system goes in before the animator exists, and the controller is set before a test plays a
  // state or sets a parameter.
  void SetUp() override {
    engine::AnimatorSystem::Install(h.engine());
    animator = engine::GameObject::Create("Walker")->AddComponent<engine::Animator>();
    animator->SetController(HumanAnimator());
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  engine::Harness h;
  engine::Animator* animator = nullptr;
};

TEST_F(HumanAnimatorTest, EveryClipHasAStateOfItsLength) {
  for (const HumanClipDef& def : HumanClipDefs()) {
    // Starts the state on layer 0 from its beginning, past any transition; the step then lets the
    // animator take it up before it is read.
    animator->Play(def.state, 0, 0.0f);
    h.Step();
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, def.state);
    EXPECT_FLOAT_EQ(info.length, def.length) << def.state;
    EXPECT_EQ(info.loop, def.loop) << def.state;
  }
}

// Each step sets parameters, lets the animator run, and names where it must be.
TEST_F(HumanAnimatorTest, ParametersDriveTheStates) {
  using Set = std::function<void(engine::Animator&)>;
  // The seconds must outlast the blend into the state, yet for a one-shot such as Jump or Fire end
  // before it has moved on.
  struct Step {
    Set set;
    float seconds;
    const char* state;
  };
  // The steps form one continuous story on one animator: parameters keep their values until a
  // later step changes them, so inserting or reordering steps changes what the following ones
  // start from. Speed 2.8, for example, expects Run because the step before ran at 4.0. Triggers
  // are never cleared here: after Fire an empty step is enough to be back in Aim Pistol.
  const Step steps[] = {
      {[](auto&) {}, 0.1f, "Idle"},
      {[](auto& a) { a.SetFloat("Forward", 1.4f); }, 0.5f, "Walk"},
      {[](auto& a) { a.SetFloat("Forward", 4.0f); }, 0.5f, "Run"},
      {[](auto& a) { a.SetFloat("Forward", 2.8f); }, 0.5f, "Run"},  // no flicker at the threshold
      {[](auto& a) { a.SetFloat("Forward", 7.0f); }, 0.5f, "Sprint"},
      {[](auto& a) { a.SetBool("OnGround", false); }, 0.5f, "Fall"},
      {[](auto& a) {
         // Landing at speed 0 must end in Idle. Further down the same landing shows Land after 0.2
         // s and Idle 0.8 s later, which together make the 1 s allowed here.
         a.SetBool("OnGround", true);
         a.SetFloat("Forward", 0);
       },
       1.0f, "Idle"},
      {[](auto& a) { a.SetTrigger("Jump"); }, 0.3f, "Jump"},
      {[](auto& a) { a.SetBool("OnGround", false); }, 0.6f, "Fall"},
      {[](auto& a) { a.SetBool("OnGround", true); }, 0.2f, "Land"},
      {[](auto&) {}, 0.8f, "Idle"},
      {[](auto& a) { a.SetBool("DriveCar", true); }, 0.5f, "Drive Car"},
      {[](auto& a) { a.SetBool("DriveCar", false); }, 0.5f, "Idle"},
      {[](auto& a) { a.SetBool("DriveBike", true); }, 0.5f, "Drive Bike"},
      {[](auto& a) { a.SetBool("DriveBike", false); }, 0.5f, "Idle"},
      {[](auto& a) { a.SetInteger("Aim", 1); }, 0.5f, "Aim Pistol"},
      {[](auto& a) { a.SetTrigger("Fire"); }, 0.1f, "Fire Pistol"},
      {[](auto&) {}, 0.5f, "Aim Pistol"},
      {[](auto& a) { a.SetInteger("Aim", 2); }, 0.5f, "Aim Rifle"},
      {[](auto& a) { a.SetTrigger("Fire"); }, 0.1f, "Fire Rifle"},
      {[](auto& a) { a.SetInteger("Aim", 0); }, 0.8f, "Idle"},
      {[](auto& a) { a.SetTrigger("Melee"); }, 0.2f, "Melee"},
      {[](auto&) {}, 1.0f, "Idle"},
      {[](auto& a) { a.SetBool("Call", true); }, 0.6f, "Phone"},
      {[](auto& a) { a.SetBool("Call", false); }, 0.6f, "Idle"},
      {[](auto& a) { a.SetBool("Rope", true); }, 0.5f, "Rope Hang"},
      {[](auto& a) {
         // Letting go of the rope in mid-air: both change in the same step, so the animator never
         // sees a person off the rope and on the ground.
         a.SetBool("Rope", false);
         a.SetBool("OnGround", false);
       },
       0.5f, "Fall"},
      {[](auto& a) { a.SetBool("Parachute", true); }, 0.5f, "Parachute"},
      {[](auto& a) {
         a.SetBool("Parachute", false);
         a.SetBool("Flying", true);
       },
       0.5f, "JetPack"},
      {[](auto& a) {
         a.SetBool("Flying", false);
         a.SetBool("OnGround", true);
       },
       1.5f, "Idle"},
      {[](auto& a) { a.SetTrigger("Hit"); }, 0.1f, "Hit"},
      {[](auto&) {}, 0.8f, "Idle"},
      {[](auto& a) { a.SetBool("Knock", true); }, 2.0f, "Fall Down"},  // stays down while knocked
      {[](auto& a) { a.SetBool("Knock", false); }, 0.5f, "Get Up"},
      {[](auto&) {}, 2.0f, "Idle"},
  };
  // Counts from 0 to name the failing step in the table; later steps still run after a failure, so
  // the first one reported is the one to look at.
  int i = 0;
  for (const Step& s : steps) {
    s.set(*animator);
    h.StepSeconds(s.seconds);
    EXPECT_EQ(State(), s.state) << "step " << i;
    ++i;
  }
}

}  // namespace
