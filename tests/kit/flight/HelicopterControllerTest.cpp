#include <gtest/gtest.h>

#include "FlightTestSupport.h"
#include "kit/flight/FlightBuilders.h"
#include "kit/flight/HelicopterController.h"

using namespace flight_test;
using kit::HelicopterController;

namespace {

struct Heli {
  GameObject* root;
  HelicopterController* ctrl;
};

Heli OnThePad(Harness& h) {
  kit::HelicopterBuild build;
  build.position = glm::vec3(0, 0.95f, 0);
  Heli heli{kit::MakeHelicopter(build), nullptr};
  heli.ctrl = heli.root->GetComponent<HelicopterController>();
  h.Step(20);
  return heli;
}

TEST_F(FlightTest, HelicopterLiftsOffOnTheCollectiveOnceItsRotorTurns) {
  Heli heli = OnThePad(h);
  const float groundY = heli.root->transform().position().y;

  // A stopped rotor: the collective does nothing, even in the pilot's hands.
  heli.ctrl->flown = true;
  Input::SetKey(Key::Space, true);
  h.StepGameSeconds(1);
  EXPECT_FLOAT_EQ(heli.ctrl->engineForce, 0.0f);
  EXPECT_NEAR(heli.root->transform().position().y, groundY, 0.05f);

  heli.ctrl->mainRotor->rotorSpeed = 250;  // what getting in does
  h.StepGameSeconds(4);
  EXPECT_GT(heli.ctrl->engineForce, 9.81f);
  EXPECT_FLOAT_EQ(heli.ctrl->mainRotor->rotorSpeed, heli.ctrl->maxRotorSpeed) << "spun up with the engine";
  EXPECT_GT(heli.root->transform().position().y, groundY + 3);
  EXPECT_GT(heli.root->transform().up().y, 0.98f) << "climbs level";
  Input::SetKey(Key::Space, false);

  // Nose down: it tilts forwards and flies forwards.
  heli.ctrl->engineForce = 10.5f;
  Input::SetKey(Key::W, true);
  h.StepGameSeconds(3);
  EXPECT_GT(-heli.root->transform().forward().y, std::sin(glm::radians(10.0f)));
  EXPECT_GT(heli.root->GetComponent<Rigidbody>()->velocity().z, 2.0f);
  Input::SetKey(Key::W, false);

  // Engine off (the game does this as the pilot jumps): the rotor winds down and it comes down.
  heli.ctrl->engineForce = 0;
  h.StepGameSeconds(10);
  EXPECT_FLOAT_EQ(heli.ctrl->mainRotor->rotorSpeed, 0.0f);
  EXPECT_LT(heli.root->transform().position().y, groundY + 0.5f);
}

// Keys the player presses on foot (jump, walk, yaw's Q and E) never reach a helicopter nobody flies,
// even one whose rotor still turns; in the pilot's hands the same keys answer.
TEST_F(FlightTest, AParkedHelicopterIgnoresItsKeys) {
  struct Case {
    Key key;
    bool flown;
    bool answers;
  };
  const Case cases[] = {{Key::Space, false, false}, {Key::W, false, false}, {Key::E, false, false},
                        {Key::Space, true, true},   {Key::W, true, true},   {Key::E, true, true}};
  for (const Case& c : cases) {
    Heli heli = OnThePad(h);
    heli.ctrl->mainRotor->rotorSpeed = heli.ctrl->maxRotorSpeed;
    heli.ctrl->engineForce = 9.0f;  // light on its skids
    heli.ctrl->flown = c.flown;
    const glm::quat rest = heli.root->transform().rotation();
    Input::SetKey(c.key, true);
    h.StepGameSeconds(1);
    Input::SetKey(c.key, false);
    const bool lifted = heli.ctrl->engineForce > 9.5f;
    const bool turned = std::abs(glm::dot(heli.root->transform().rotation(), rest)) < 0.999f;
    EXPECT_EQ(lifted || turned, c.answers) << "key " << static_cast<int>(c.key) << " flown " << c.flown;
    h.engine().DestroyImmediate(heli.root);
  }
}

TEST_F(FlightTest, PlayerTriggerReportsEnterAndExitOncePerVisit) {
  Heli heli = OnThePad(h);
  int enters = 0, exits = 0;
  heli.ctrl->onPlayerEnter = [&] { ++enters; };
  heli.ctrl->onPlayerExit = [&] { ++exits; };

  // A player body with two colliders, and a stranger crossing the same way.
  struct Walker {
    const char* tag;
    int colliders;
    int wantEnters;
  };
  for (const Walker w : {Walker{"Untagged", 1, 0}, Walker{"Player", 2, 1}}) {
    GameObject* body = GameObject::Create(w.tag);
    body->SetTag(w.tag);
    // Alongside the cabin, inside the trigger but clear of the body.
    body->transform().SetPosition(glm::vec3(-8, 1, 4));
    body->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f, 1.8f, 0.5f));
    if (w.colliders > 1) {
      GameObject* head = GameObject::Create("Head", &body->transform());
      head->transform().SetLocalPosition(glm::vec3(0, 1, 0));
      head->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.3f));
    }
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    for (int i = 0; i < 160; ++i) {
      rb->MovePosition(rb->position() + glm::vec3(0.1f, 0, 0));
      h.Step(1);
      if (i == 80) {
        EXPECT_EQ(heli.ctrl->playerInTrigger(), w.wantEnters == 1) << w.tag;
      }
    }
    EXPECT_EQ(enters, w.wantEnters) << w.tag;
    EXPECT_EQ(exits, w.wantEnters) << w.tag;
    EXPECT_FALSE(heli.ctrl->playerInTrigger());
  }
}

TEST_F(FlightTest, HelicopterCarriesItsMarkerAndCameraRig) {
  Heli heli = OnThePad(h);
  ASSERT_TRUE(heli.ctrl->positionMarker && heli.ctrl->cameraRig);
  heli.ctrl->mainRotor->rotorSpeed = 250;
  heli.ctrl->engineForce = 14;
  h.StepGameSeconds(4);
  const glm::vec3 marker = heli.ctrl->positionMarker->position();
  EXPECT_GT(marker.y, 2.0f);
  EXPECT_LT(glm::length(marker - heli.root->transform().position()), 3.0f);
  EXPECT_GT(heli.ctrl->cameraRig->transform().position().y, marker.y);
}

}  // namespace
