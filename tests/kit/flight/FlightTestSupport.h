/*
 * Shared fixture for the flight tests, giving each test its own engine, physics world and ground
 * to stand on.
 */
#pragma once
// A harness whose frames are one physics step long, with physics installed and flat ground.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace flight_test {

using namespace engine;

// With 0.02 s frames, h.Step(10) is 0.2 s of flight.
inline HarnessOptions StepFrames() {
  HarnessOptions o;
  o.frameTime = 0.02;
  return o;
}

class FlightTest : public ::testing::Test {
 protected:
  FlightTest() {
    // A box 1 high centred at -0.5 puts the walking surface at y = 0.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(400, 1, 400));
  }
  // Keys are set through static calls, so a test that stops early could otherwise leave one held.
  void TearDown() override {
    for (Key k : {Key::Space, Key::LeftControl, Key::W, Key::S, Key::A, Key::D, Key::Q, Key::E, Key::V})
      Input::SetKey(k, false);
  }

  // Must stay declared before world, which is initialised from its engine.
  Harness h{StepFrames()};
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
};

}  // namespace flight_test
