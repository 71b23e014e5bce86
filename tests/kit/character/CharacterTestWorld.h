#pragma once
// A flat world with physics (and navigation where asked) that the character tests stand in.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/character/CharacterBody.h"
#include "kit/character/CharacterInput.h"
#include "kit/character/CharacterMotor.h"
#include "kit/character/Health.h"
#include "kit/character/TouchInputSource.h"

namespace character_test {

using namespace engine;

// On-screen controls as a test drives them.
class TouchStub : public kit::TouchInputSource {
 public:
  glm::vec2 axis{0.0f};
  bool sprinting = false;
  int jumpRequests = 0;
  glm::vec2 moveAxis() const override { return axis; }
  bool sprint() const override { return sprinting; }
  bool ConsumeJump() override {
    if (jumpRequests == 0) return false;
    --jumpRequests;
    return true;
  }
};

// Frames of exactly one fixed step, physics installed.
class CharacterWorld : public ::testing::Test {
 protected:
  static HarnessOptions StepFrames() {
    HarnessOptions o;
    o.frameTime = 0.02;
    return o;
  }

  // A static slab whose top lies at y = 0, and the same ground for a navigation mesh.
  GameObject* Floor(float half = 40.0f) {
    GameObject* go = GameObject::Create("Floor");
    go->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    go->AddComponent<BoxCollider>()->SetSize(glm::vec3(2 * half, 1, 2 * half));
    ground.AddGroundQuad(glm::vec3(0.0f), 2 * half, 2 * half);
    return go;
  }
  // A static box standing on the ground (and in the navigation geometry).
  GameObject* Block(const glm::vec3& center, const glm::vec3& size) {
    GameObject* go = GameObject::Create("Block");
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    ground.AddBox(center, size * 0.5f);
    return go;
  }
  NavSystem* BuildNav() {
    NavSystem* nav = NavSystem::Install(h.engine());
    EXPECT_TRUE(nav->Build(ground));
    return nav;
  }

  // A player-controlled character: dynamic capsule, motor, input and health.
  GameObject* Player(const glm::vec3& at, const char* name = "Player") {
    GameObject* go = GameObject::Create(name);
    go->SetTag("Player");
    go->transform().SetPosition(at);
    kit::AddCharacterBody(*go);
    go->AddComponent<kit::Health>();
    go->AddComponent<kit::CharacterMotor>();
    go->AddComponent<kit::CharacterInput>();
    return go;
  }

  Harness h{StepFrames()};
  PhysicsWorld& physics = PhysicsWorld::Install(h.engine());
  NavGeometry ground;
};

inline float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace character_test
