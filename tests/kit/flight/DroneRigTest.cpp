/*
 * Flies, films and animates a drone-like body through real physics steps and checks where it ends
 * up. The tests start from StandingPilot, then feed input either as keys through Input or as a
 * Stick handed to the flight component. They step the harness and read the outcome back from
 * transforms, body velocity and propeller speeds. Input holds its value until it is changed, so
 * what is set before a step also applies to the steps after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FlightTestSupport.h"
#include "kit/flight/DroneCamera.h"
#include "kit/flight/DroneFlight.h"
#include "kit/flight/DronePropellers.h"

using namespace flight_test;

namespace {

struct Pilot {
  GameObject* root;
  Rigidbody* body;
  kit::DroneFlight* flight;
};

// A character-like body: rotation frozen, standing on the ground, flight switched off.
Pilot StandingPilot(Harness& h) {
  GameObject* go = GameObject::Create("Player");
  // The collider is 1.8 high, so its bottom starts at 0.95 - 0.9 = 0.05, just above the ground's
  // top face at 0.
  go->transform().SetPosition(glm::vec3(0, 0.95f, 0));
  go->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.6f, 1.8f, 0.6f));
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(80);
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* flight = go->AddComponent<kit::DroneFlight>();
  flight->SetEnabled(false);
  // Ten frames of 0.02 s let the body settle, so that a start height read afterwards is a resting
  // one.
  h.Step(10);
  return {go, body, flight};
}

// The test keeps a shared pointer to the same object it gives to SetTouch, so writing to the field
// between steps changes what flight reads next.
struct Stick : kit::FlightTouchSource {
  kit::FlightInput in;
  kit::FlightInput flight() const override { return in; }
};

TEST_F(FlightTest, DroneRigClimbsOnThrustHoversAndReturnsTheBodysDrag) {
  Pilot p = StandingPilot(h);
  const float startY = p.root->transform().position().y;
  p.flight->SetEnabled(true);
  // Checked before any step: enabling has to put the flight drag on the body by itself.
  EXPECT_FLOAT_EQ(p.body->drag(), p.flight->flightDrag);
  Input::SetKey(Key::Space, true);
  h.StepGameSeconds(2);
  const float climbed = p.root->transform().position().y - startY;
  EXPECT_GT(climbed, 2.0f);
  Input::SetKey(Key::Space, false);
  h.StepGameSeconds(3);  // drag takes the climb out, hover thrust holds it
  EXPECT_NEAR(p.body->velocity().y, 0.0f, 0.1f);
  const float hoverY = p.root->transform().position().y;
  h.StepGameSeconds(1);
  EXPECT_NEAR(p.root->transform().position().y, hoverY, 0.1f);

  p.flight->SetEnabled(false);
  EXPECT_FLOAT_EQ(p.body->drag(), 0.0f);
  h.StepGameSeconds(1.5);
  // The climb was more than 2, so there is room to fall further than 1 before the ground stops the
  // body.
  EXPECT_LT(p.root->transform().position().y, hoverY - 1) << "no thrust once flight is off";
}

TEST_F(FlightTest, DroneRigMovesAlongItsHeadingAndYawsAFrozenBody) {
  Pilot p = StandingPilot(h);
  auto stick = std::make_shared<Stick>();
  p.flight->input.SetTouch(stick);
  p.flight->SetEnabled(true);
  // Full yaw for exactly one second makes the angle turned, in degrees, equal to the rate, so it
  // compares directly with yawRate. The lift takes the body off the ground meanwhile.
  stick->in = {.lift = 0.5f, .yaw = 1};
  h.StepGameSeconds(1);
  const glm::vec3 heading = p.root->transform().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(heading.x, heading.z)), p.flight->yawRate, 3.0f);
  EXPECT_GT(p.root->transform().up().y, 0.999f);
  // Replaces the whole input, so lift and yaw fall back to their defaults and the move is judged
  // against the heading already reached.
  stick->in = {.pitch = 1};
  const glm::vec3 from = p.root->transform().position();
  h.StepGameSeconds(1);
  const glm::vec3 moved = p.root->transform().position() - from;
  EXPECT_GT(glm::dot(moved, heading), 2.0f);
  EXPECT_NEAR(glm::dot(moved, p.root->transform().right()), 0.0f, 0.3f);
}

TEST_F(FlightTest, DroneCameraSwitchesViewsAndScrollsItsDistance) {
  Pilot p = StandingPilot(h);
  GameObject* camGo = GameObject::Create("DroneCamera", &p.root->transform());
  auto* cam = camGo->AddComponent<kit::DroneCamera>();
  h.Step(1);
  ASSERT_EQ(cam->target.get(), &p.root->transform()) << "set-up takes the parent";
  EXPECT_NEAR(p.root->transform().position().z - cam->transform().position().z, cam->distance, 1e-3f);

  Input::SetKey(Key::V, true);
  // Two frames on purpose: a switch on every frame the key is down would flip the view twice and
  // end where it began.
  h.Step(2);
  EXPECT_TRUE(cam->firstPerson) << "a held key switches once";
  const glm::vec3 head = p.root->transform().position() + cam->headOffset;
  EXPECT_LT(glm::length(cam->transform().position() - head), 1e-3f);
  Input::SetKey(Key::V, false);
  // A frame with the key up has to pass, or the next press would look like the same hold.
  h.Step(1);
  Input::SetKey(Key::V, true);
  h.Step(1);
  EXPECT_FALSE(cam->firstPerson);

  struct Case {
    float from, scroll, want;
  };
  // Scrolling is subtracted and the result limited to 2 to 12: 5 - 2 = 3, 3 - 5 = -2 becomes 2,
  // and 11 + 4 = 15 becomes 12.
  for (const Case c : {Case{5, 2, 3}, Case{3, 5, 2}, Case{11, -4, 12}}) {
    cam->distance = c.from;
    Input::AddMouseScroll(c.scroll);
    h.Step(1);
    EXPECT_FLOAT_EQ(cam->distance, c.want) << c.from << " scrolled " << c.scroll;
  }
}

TEST_F(FlightTest, PropellersSpeedUpOnLiftAndSplitForDirection) {
  Pilot p = StandingPilot(h);
  auto stick = std::make_shared<Stick>();
  p.flight->input.SetTouch(stick);
  p.flight->SetEnabled(true);
  auto* props = p.root->AddComponent<kit::DronePropellers>();
  for (const char* n : {"PropFL", "PropFR", "PropRL", "PropRR"})
    props->propellers.push_back(&GameObject::Create(n, &p.root->transform())->transform());
  h.Step(2);
  const float hover = props->baseSpeed();
  stick->in = {.lift = 1};
  h.Step(2);
  EXPECT_GT(props->baseSpeed(), hover);
  EXPECT_FLOAT_EQ(props->baseSpeed(), props->maxSpeed);

  // These values index speeds(), so they must keep the order in which the propellers were pushed
  // above.
  enum { FL, FR, RL, RR };
  struct Case {
    kit::FlightInput in;
    int faster1, faster2, slower1, slower2;
  };
  const Case cases[] = {
      {{.pitch = 1}, RL, RR, FL, FR},  // forwards: the rear pair pushes
      {{.roll = 1}, FL, RL, FR, RR},   // right: the left pair pushes
      {{.yaw = 1}, FR, RL, FL, RR},    // yaw right: the counter-clockwise pair
  };
  for (const Case& c : cases) {
    stick->in = c.in;
    h.Step(2);
    const auto& s = props->speeds();
    // Sizes are compared without sign, since neighbouring propellers turn opposite ways.
    EXPECT_GT(std::abs(s[c.faster1]), std::abs(s[c.slower1]));
    EXPECT_GT(std::abs(s[c.faster2]), std::abs(s[c.slower2]));
    EXPECT_FLOAT_EQ(std::abs(s[c.faster1]), std::abs(s[c.faster2]));
  }
  EXPECT_LT(props->speeds()[FL] * props->speeds()[FR], 0.0f) << "neighbours turn opposite ways";
}

}  // namespace
