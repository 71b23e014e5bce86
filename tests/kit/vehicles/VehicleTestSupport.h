#pragma once
// A harness whose frames are one physics step long, with physics installed and a long flat road.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vehicles_test {

using namespace engine;

inline HarnessOptions StepFrames() {
  HarnessOptions o;
  o.frameTime = 0.02;
  return o;
}

// A static slab whose top face lies at y = 0.
inline GameObject* Ground(float halfX = 200, float halfZ = 600) {
  GameObject* go = GameObject::Create("Road");
  go->transform().SetPosition(glm::vec3(0, -0.5f, 0));
  go->AddComponent<BoxCollider>()->SetSize(glm::vec3(2 * halfX, 1, 2 * halfZ));
  return go;
}

class VehicleTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseKeys(); }
  static void ReleaseKeys() {
    for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::Space, Key::LeftShift, Key::E, Key::Q})
      Input::SetKey(k, false);
  }

  Harness h{StepFrames()};
  PhysicsWorld& world = PhysicsWorld::Install(h.engine());
  GameObject* road = Ground();
};

}  // namespace vehicles_test
